#include "tiss/writers/uConversoesTISS.h"

#include <initializer_list>
#include <utility>

namespace {

using Row = std::pair<const char *, const char *>;

QString lookup(std::initializer_list<Row> rows, const QString &key, bool reverse = false)
{
    for (const Row &r : rows) {
        const char *from = reverse ? r.second : r.first;
        const char *to = reverse ? r.first : r.second;
        if (key == QString::fromUtf8(from)) return QString::fromUtf8(to);
    }
    return key;
}

const std::initializer_list<Row> kConselhos = {{"CRAS", "1"}, {"COREN", "2"}, {"CRF", "3"}, {"CRFA", "4"},
                                               {"CREFITO", "5"}, {"CRM", "6"}, {"CRN", "7"}, {"CRO", "8"},
                                               {"CRP", "9"}, {"OUT", "10"}};

const std::initializer_list<Row> kUFs = {
    {"RO", "11"}, {"AC", "12"}, {"AM", "13"}, {"RR", "14"}, {"PA", "15"}, {"AP", "16"}, {"TO", "17"},
    {"MA", "21"}, {"PI", "22"}, {"CE", "23"}, {"RN", "24"}, {"PB", "25"}, {"PE", "26"}, {"AL", "27"},
    {"SE", "28"}, {"BA", "29"}, {"MG", "31"}, {"ES", "32"}, {"RJ", "33"}, {"SP", "35"}, {"PR", "41"},
    {"SC", "42"}, {"RS", "43"}, {"MS", "50"}, {"MT", "51"}, {"GO", "52"}, {"DF", "53"}, {"EX", "98"}};

int toInt(const QString &text)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok ? n : 0;
}

} // namespace

QString SiglaConselhoParaCodigo(const QString &Sigla, bool DoisDigitos)
{
    const QString codigo = lookup(kConselhos, Sigla);
    if (!DoisDigitos) return codigo;
    return QString::number(toInt(codigo)).rightJustified(2, u'0');
}

QString CodigoParaSiglaConselho(const QString &Codigo)
{
    const int n = toInt(Codigo);
    if (n < 1 || n > 10) return Codigo;
    return lookup(kConselhos, QString::number(n), true);
}

QString UFParaCodigoIBGE(const QString &UF) { return lookup(kUFs, UF); }
QString CodigoIBGEParaUF(const QString &Codigo) { return lookup(kUFs, Codigo, true); }

QString TecnicaUtilizadaParaCodigo(const QString &Letra) { return lookup({{"C", "1"}, {"V", "2"}, {"R", "3"}}, Letra); }
QString CodigoParaTecnicaUtilizada(const QString &Codigo)
{
    return lookup({{"C", "1"}, {"V", "2"}, {"R", "3"}}, Codigo, true);
}
QString ViaAcessoParaCodigo(const QString &Letra) { return lookup({{"U", "1"}, {"M", "2"}, {"D", "3"}}, Letra); }
QString CodigoParaViaAcesso(const QString &Codigo) { return lookup({{"U", "1"}, {"M", "2"}, {"D", "3"}}, Codigo, true); }
QString CaraterAtendimentoParaCodigo(const QString &Letra) { return lookup({{"N", "1"}, {"R", "2"}}, Letra); }
QString SexoParaCodigo(const QString &Letra) { return lookup({{"M", "1"}, {"F", "3"}}, Letra); }
QString TipoEventoDescricao(const QString &Codigo) { return lookup({{"I", "Internação"}, {"A", "Alta"}}, Codigo); }

QString MotivoEncerramentoDescricao(const QString &Codigo)
{
    return lookup({{"11", "Alta Curado"},
                   {"12", "Alta Melhorado"},
                   {"14", "Alta a pedido"},
                   {"15", "Alta com previsão de retorno para acompanhamento do paciente"},
                   {"16", "Alta por Evasão"},
                   {"18", "Alta da Puérpera e recém-nascido"},
                   {"19", "Alta por Outros motivos"},
                   {"21", "Permanencia por características próprias da doença"},
                   {"22", "Permanencia por Intercorrência"},
                   {"23", "Permanencia por impossibilidade sócio-familiar "},
                   {"24", "permanencia por Processo de doação de órgãos, tecidos e células - doador vivo"},
                   {"25", "Permanencia por Processo de doação de órgãos, tecidos e células - doador morto"},
                   {"26", "Permanencia por mudança de procedimento"},
                   {"27", "Permanencia por re-operação"},
                   {"28", "Permanencia por outros motivos"},
                   {"31", "Transferido para outro estabelecimento"},
                   {"32", "Transferencia para internação domiciliar"},
                   {"41", "Óbito com declaração de óbito fornecida pelo médico assistente"},
                   {"42", "Óbito com declaração de Óbito fornecida pelo Instituto Médico Legal - IML"},
                   {"43", "Óbito com declaração de Óbito fornecida pelo Serviço de Verificação de Óbito - SVO."},
                   {"51", "ENCERRAMENTO ADMINISTRATIVO"},
                   {"61", "Alta mãe/puerpera e do recem nascido"},
                   {"62", "Alta mãe/puerpera e permanencia do recem-nascido"},
                   {"63", "Alta mãe/puerpera e obito do recem-nascido"},
                   {"64", "Alta mãe/puerpera com obito fetal"},
                   {"65", "Óbito da gestante e do concepto"},
                   {"66", "Óbito da mãe/puerpera e alta do recem-nascido "},
                   {"67", "Obito da mae/puerpera e permanencia do recem nascido"}},
                  Codigo);
}

QString TipoInternacaoDescricao(const QString &Codigo)
{
    return lookup({{"1", "Clínica"}, {"2", "Cirúrgica"}, {"3", "Obstétrica"}, {"4", "Pediátrica"}, {"5", "Psiquiátrica"}},
                  Codigo);
}

QString TipoGuiaCancelamentoDescricao(const QString &Codigo)
{
    return lookup({{"1", "Solicitação"}, {"2", "Faturamento"}}, Codigo);
}

QString TipoDemonstrativoDescricao(const QString &Codigo)
{
    return lookup({{"1", "Demonstrativo de Pagamento"},
                   {"2", "Demonstrativo de análise da conta médica"},
                   {"3", "Demonstrativo de Pagamento - Odontologia"}},
                  Codigo);
}

QString UnidadeMedidaSigla(const QString &Codigo)
{
    return lookup({{"001", "AMP"},  {"002", "BUI"},  {"003", "BG"},       {"004", "BOLS"},    {"005", "CX"},
                   {"006", "CAP"},  {"007", "CARP"}, {"008", "COM"},      {"009", "DOSE"},    {"010", "DRG"},
                   {"011", "ENV"},  {"012", "FLAC"}, {"013", "FR"},       {"014", "FA"},      {"015", "GAL"},
                   {"016", "GLOB"}, {"017", "GTS"},  {"018", "G"},        {"019", "L"},       {"020", "MCG"},
                   {"021", "MUI"},  {"022", "MG"},   {"023", "ML"},       {"024", "OVL"},     {"025", "PAS"},
                   {"026", "LT"},   {"027", "PER"},  {"028", "PIL"},      {"029", "PT"},      {"030", "KG"},
                   {"031", "SER"},  {"032", "SUP"},  {"033", "TABLE"},    {"034", "TUB"},     {"035", "TB"},
                   {"036", "UN"},   {"037", "UI"},   {"038", "CM"},       {"039", "CONJ"},    {"040", "KIT"},
                   {"041", "MÇ"},   {"042", "M"},    {"043", "PC"},       {"044", "PÇ"},      {"045", "RL"},
                   {"046", "GY"},   {"047", "CGY"},  {"048", "PAR"},      {"049", "ADES"},    {"050", "COM EFEV"},
                   {"051", "COM MST"}, {"052", "SACHE"}},
                  Codigo);
}

QString FacesParaTISS(const QString &Dente, const QString &Faces)
{
    const QString faces = Faces.trimmed();
    if (faces.isEmpty()) return {};
    bool letras = true;
    for (const QChar c : faces) letras = letras && c.isLetter();
    if (letras) return faces;

    const QString dente = Dente.trimmed();
    if (dente.size() < 2) return {};
    const QChar quadrante = dente.at(0);
    const QChar posicao = dente.at(1);
    // Quadrants 1, 2 (permanent) and 5, 6 (deciduous) are the upper teeth.
    const bool superior = quadrante == u'1' || quadrante == u'2' || quadrante == u'5' || quadrante == u'6';
    const QChar ultima = superior ? u'P' : u'L';
    QString palavra;
    if (posicao >= u'1' && posicao <= u'3')
        palavra = QStringLiteral("IMDV") + ultima;
    else if (posicao >= u'4' && posicao <= u'8')
        palavra = QStringLiteral("OMDV") + ultima;
    else
        return {};
    QString out;
    for (int i = 0; i < faces.size() && i < palavra.size(); ++i)
        if (faces.at(i) == u'1') out += palavra.at(i);
    return out;
}
