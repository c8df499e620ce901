/*
 * Keeps the state of a form's controls between runs as ini text in a database row keyed by user
 * and form class. A storage object loads that text into memory when built, lets callers copy
 * control values into it or apply it to the controls, and writes it back on an explicit save and
 * again when destroyed. Sections and entries that nobody updates survive the round trip, since the
 * whole text is parsed and rewritten. The two form-level functions drive this for a complete form,
 * using a single section.
 */
#include "reports/relatorios/uFormStateStorage.h"

#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "platform/Connection.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaProperty>
#include <QWidget>

// A missing row clears the text, so nothing from an earlier Open on the same object remains.
bool TdacSYSFRMCFG::Open(int Usuario, const QString &ClassName)
{
    SqlQuery q(GetConfig().Conexao());
    q.exec(QStringLiteral("SELECT CONFIG FROM SYSFRMCFG WHERE USUARIO = ? AND CLASSNAME = ?"), {Usuario, ClassName});
    FExiste = q.rowCount() > 0;
    FConfig = FExiste ? q.value(0, 0).toString() : QString();
    return FExiste;
}

void TdacSYSFRMCFG::Gravar(int Usuario, const QString &ClassName, const QString &Config)
{
    SqlQuery q(GetConfig().Conexao());
    // MATCHING makes the user and class name decide whether a row is updated or inserted, so each
    // pair keeps one row.
    q.exec(QStringLiteral("UPDATE OR INSERT INTO SYSFRMCFG (USUARIO, CLASSNAME, CONFIG) VALUES (?, ?, ?) "
                          "MATCHING (USUARIO, CLASSNAME)"),
           {Usuario, ClassName, Config});
    // Keeps isEmpty and CONFIG in step with what was just written, without reading the row again.
    FExiste = true;
    FConfig = Config;
}

// The form is held by plain pointer and must outlive this object, because the destructor's save
// asks it for its class name.
TFormStateStorage::TFormStateStorage(int UserID, const QString &SubClass, QWidget *Form)
    : FUserID(UserID), FSubClass(SubClass), FForm(Form)
{
    Carregar();
}

TFormStateStorage::~TFormStateStorage()
{
    try {
        Gravar();
    } catch (...) {
        // A destructor does not throw; the caller saves with Gravar to see a failure.
    }
}

// Builds the row's key: a form class TfrmLotes with sub-class "_A" gives "TFRMLOTES_A". Loading
// and saving both use it, so changing the rule or renaming a form class loses sight of the rows
// already stored.
QString TFormStateStorage::ClassName() const
{
    return (QString::fromLatin1(FForm->metaObject()->className()) + FSubClass).toUpper();
}

void TFormStateStorage::Carregar()
{
    TdacSYSFRMCFG dac;
    if (dac.Open(FUserID, ClassName())) LeTexto(dac.CONFIG());
}

void TFormStateStorage::Gravar()
{
    TdacSYSFRMCFG dac;
    dac.Gravar(FUserID, ClassName(), Texto());
}

// Replaces whatever is in memory with the parsed text. Blank lines, lines starting with ";" and
// lines without a name before "=" are dropped, so the next save does not write them back.
void TFormStateStorage::LeTexto(const QString &Texto)
{
    FSecoes.clear();
    FValores.clear();
    QString secao;
    for (const QString &bruta : Texto.split(u'\n')) {
        const QString linha = bruta.trimmed();
        if (linha.isEmpty() || linha.startsWith(u';')) continue;
        if (linha.startsWith(u'[') && linha.endsWith(u']')) {
            secao = linha.mid(1, linha.size() - 2);
            if (!FSecoes.contains(secao)) FSecoes << secao;
            continue;
        }
        // Split from the raw line, not the trimmed one, so spaces inside the value survive:
        // "edtNome.Text= Ana " keeps " Ana ". Only the first "=" separates, so a value may contain
        // more of them.
        const qsizetype igual = bruta.indexOf(u'=');
        if (igual <= 0) continue;
        // Entries found before any header go under the empty section name, which has to be listed
        // too or Texto would leave them out.
        if (!FSecoes.contains(secao)) FSecoes << secao;
        FValores[secao].append({bruta.left(igual).trimmed(), bruta.mid(igual + 1).remove(u'\r')});
    }
}

// Walks FSecoes, not the map, so sections keep their order; the map alone would sort them by name.
QString TFormStateStorage::Texto() const
{
    QStringList linhas;
    for (const QString &s : FSecoes) {
        linhas << u'[' + s + u']';
        for (const auto &[nome, valor] : FValores.value(s)) linhas << nome + u'=' + valor;
    }
    return linhas.join(QStringLiteral("\r\n"));
}

QString TFormStateStorage::Valor(const QString &Section, const QString &Name) const
{
    for (const auto &[nome, valor] : FValores.value(Section))
        if (nome.compare(Name, Qt::CaseInsensitive) == 0) return valor;
    return {};
}

// Translates a stored property name to the one Qt knows for that kind of control, so "ItemIndex"
// becomes currentIndex on a combo and currentRow on a list. Null means the control has no such
// property, and callers then skip it.
const char *TFormStateStorage::QtProperty(const QObject *Component, const QString &Property)
{
    if (Property.compare(u"Text", Qt::CaseInsensitive) == 0) {
        if (qobject_cast<const QLineEdit *>(Component)) return "text";
        if (qobject_cast<const QComboBox *>(Component)) return "currentText";
    }
    if (Property.compare(u"ItemIndex", Qt::CaseInsensitive) == 0) {
        if (qobject_cast<const QComboBox *>(Component)) return "currentIndex";
        if (qobject_cast<const QListWidget *>(Component)) return "currentRow";
        if (Component->property("ItemIndex").isValid()) return "ItemIndex";
    }
    if (Property.compare(u"Checked", Qt::CaseInsensitive) == 0 && qobject_cast<const QAbstractButton *>(Component))
        return "checked";
    return nullptr;
}

void TFormStateStorage::UpdateState(const QString &Section, QObject *Component, const QString &Property)
{
    const char *qt = QtProperty(Component, Property);
    // The object name is the key of the entry, so an unnamed component cannot be stored.
    if (!qt || Component->objectName().isEmpty()) return;
    const QString nome = Component->objectName() + u'.' + Property;
    // Every value is kept as text: a checked box gives "true", the fourth item of a combo gives
    // "3".
    const QString valor = Component->property(qt).toString();
    if (!FSecoes.contains(Section)) FSecoes << Section;
    auto &lista = FValores[Section];
    // An existing entry is changed in place, compared without regard to case, so repeated saves
    // don't pile up lines for the same control.
    for (auto &par : lista)
        if (par.first.compare(nome, Qt::CaseInsensitive) == 0) {
            par.second = valor;
            return;
        }
    lista.append({nome, valor});
}

void TFormStateStorage::UpdateForm(const QString &Section)
{
    for (const auto &[nome, valor] : FValores.value(Section)) {
        // The first dot ends the component's name: "cbTipo.ItemIndex" gives "cbTipo" and
        // "ItemIndex".
        const qsizetype ponto = nome.indexOf(u'.');
        if (ponto <= 0) continue;
        QObject *c = FForm->findChild<QObject *>(nome.left(ponto));
        if (!c) continue;
        const char *qt = QtProperty(c, nome.mid(ponto + 1));
        if (!qt) continue;
        // The declared type of the Qt property decides how the text is converted back. A dynamic
        // property is not in the meta-object, so it comes out invalid here and receives the text
        // as it is.
        const QMetaProperty p = c->metaObject()->property(c->metaObject()->indexOfProperty(qt));
        if (p.isValid() && p.typeId() == QMetaType::Int) {
            bool ok = false;
            const int n = valor.toInt(&ok);
            // Text that is not a whole number leaves the control as it was. An index of -1,
            // meaning no selection, does convert and is applied.
            if (ok) c->setProperty(qt, n);
        } else if (p.isValid() && p.typeId() == QMetaType::Bool) {
            c->setProperty(qt, valor.compare(u"true", Qt::CaseInsensitive) == 0);
        } else {
            c->setProperty(qt, valor);
        }
    }
}

int FormState::UsuarioAtual() { return 0; }

void FormState::SalvarEstadoFormulario(QWidget *Form)
{
    TFormStateStorage s(UsuarioAtual(), QString(), Form);
    const QString dados = QStringLiteral("DADOS");
    // The search is recursive, so controls inside panels and tabs are covered as well.
    for (QObject *c : Form->findChildren<QObject *>()) {
        if (qobject_cast<QLineEdit *>(c)) s.UpdateState(dados, c, QStringLiteral("Text"));
        else if (qobject_cast<QComboBox *>(c) || qobject_cast<QListWidget *>(c) || c->property("ItemIndex").isValid())
            s.UpdateState(dados, c, QStringLiteral("ItemIndex"));
        else if (qobject_cast<QCheckBox *>(c)) s.UpdateState(dados, c, QStringLiteral("Checked"));
    }
    // Saved explicitly because the destructor swallows exceptions; a database failure reaches the
    // caller from here.
    s.Gravar();
}

// Combos and lists must already hold their items when this runs, since a stored index only selects
// among items that exist. With no stored row the controls keep their values. The destructor then
// writes back the loaded text, not what the controls show.
void FormState::RestaurarEstadoFormulario(QWidget *Form)
{
    TFormStateStorage s(UsuarioAtual(), QString(), Form);
    s.UpdateForm(QStringLiteral("DADOS"));
}
