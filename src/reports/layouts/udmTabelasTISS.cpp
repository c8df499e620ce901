#include "reports/layouts/udmTabelasTISS.h"

#include "platform/Errors.h"
#include "tiss/readers/uTabelaGlosas.h"

#include <QFile>
#include <QHash>
#include <pugixml.hpp>

static void IniciaRecursoTabelas() { Q_INIT_RESOURCE(tabelas_monitoramento); }

namespace {

struct TCampo {
    QString Termo;
    QString XSD;
};

struct TTabelas {
    QHash<QString, TCampo> Campos;      // by Id, "023"
    QHash<QString, QString> Motivos;    // by code: the text, empty when none is known
    int ComTexto = 0;
};

QByteArray Recurso(const QString &Nome)
{
    QFile f(QStringLiteral(":/monitoramento/") + Nome);
    if (!f.open(QIODevice::ReadOnly))
        throw EVelmorante(QStringLiteral("A tabela %1 do programa não pôde ser lida").arg(Nome));
    return f.readAll();
}

QString Texto(const pugi::xml_node &no) { return QString::fromUtf8(no.child_value()).trimmed(); }

TTabelas Carrega()
{
    IniciaRecursoTabelas();
    TTabelas t;
    const QByteArray campos = Recurso(QStringLiteral("campos-monitoramento.xml"));
    pugi::xml_document doc;
    if (!doc.load_buffer(campos.constData(), size_t(campos.size())))
        throw EVelmorante(QStringLiteral("A tabela de campos do monitoramento do programa está corrompida"));
    for (const pugi::xml_node row : doc.child("operadoraParaANS").children("Row"))
        t.Campos.insert(Texto(row.child("Id")), TCampo{Texto(row.child("Termo")), Texto(row.child("XSD"))});

    const QString motivos = QString::fromUtf8(Recurso(QStringLiteral("motivos-glosa-monitoramento.txt")));
    for (const QStringView linha : QStringView(motivos).split(u'\n')) {
        if (linha.isEmpty() || linha.startsWith(u'#')) continue;
        const qsizetype tab = linha.indexOf(u'\t');
        const QString codigo = (tab < 0 ? linha : linha.left(tab)).trimmed().toString();
        // The text this list gives wins over table 38's.
        QString texto = tab < 0 ? QString() : linha.mid(tab + 1).trimmed().toString();
        if (texto.isEmpty()) texto = DescricaoGlosaTISS(codigo);
        if (!texto.isEmpty()) ++t.ComTexto;
        t.Motivos.insert(codigo, texto);
    }
    return t;
}

const TTabelas &Tabelas()
{
    static const TTabelas tabelas = Carrega();
    return tabelas;
}

} // namespace

TdmTabelasTISS::TdmTabelasTISS() { Tabelas(); }

namespace {
// The dictionary numbers its fields with three digits; a file may drop the zeros.
QString IdCampo(const QString &Codigo)
{
    const QString c = Codigo.trimmed();
    bool numero = false;
    c.toInt(&numero);
    return numero && c.size() < 3 ? c.rightJustified(3, u'0') : c;
}
} // namespace

QString TdmTabelasTISS::DescricaoCampo(const QString &Codigo) const
{
    const auto it = Tabelas().Campos.constFind(IdCampo(Codigo));
    if (it == Tabelas().Campos.cend() || it->Termo.isEmpty()) return Codigo;
    return Codigo + QStringLiteral(" - ") + it->Termo;
}

QString TdmTabelasTISS::NomeCampoXSD(const QString &Codigo) const
{
    const auto it = Tabelas().Campos.constFind(IdCampo(Codigo));
    if (it == Tabelas().Campos.cend()) return QString();
    return it->XSD.startsWith(QLatin1String("ans:")) ? it->XSD.mid(4) : it->XSD;
}

QString TdmTabelasTISS::DescricaoMotivoGlosa(const QString &Codigo) const
{
    const QString codigo = Codigo.trimmed();
    if (codigo.isEmpty()) return QString();
    // A code out of the table still prints: it is what the ANS answered.
    const QString texto = Tabelas().Motivos.value(codigo);
    return texto.isEmpty() ? codigo : QStringLiteral("%1 - %2").arg(codigo, texto);
}

int TdmTabelasTISS::QuantidadeCampos() { return int(Tabelas().Campos.size()); }
int TdmTabelasTISS::QuantidadeMotivos() { return int(Tabelas().Motivos.size()); }
int TdmTabelasTISS::QuantidadeMotivosComTexto() { return Tabelas().ComTexto; }
