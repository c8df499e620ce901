/*
 * Turns stored codes into TISS codes and descriptions, and some of them back, by scanning small
 * tables of literal pairs. The table functions are single calls of lookup, which returns its key
 * when no row matches; the council functions add number handling around it, and FacesParaTISS
 * picks letters by position in a word instead. No state is kept between calls.
 */
#include "tiss/writers/uConversoesTISS.h"

#include <initializer_list>
#include <utility>

namespace {

// Rows of UTF-16 literals: a lookup, done for every professional and item
// of a message, compares and answers without building a string.
using Row = std::pair<QStringView, QStringView>;

// Scans the rows in order and answers from the first match, left to right, or right to left with
// reverse. A table used in reverse needs unique values in its right column, or the first row would
// hide the others. The match is exact: "crm" doesn't find "CRM".
QString lookup(std::initializer_list<Row> rows, const QString &key, bool reverse = false)
{
    for (const Row &r : rows) {
        const QStringView from = reverse ? r.second : r.first;
        const QStringView to = reverse ? r.first : r.second;
        // fromRawData makes a QString that points at the row's text without copying it. That holds
        // because the rows are literals, which live as long as the program; a row over a temporary
        // string would leave the result dangling.
        if (QStringView(key) == from) return QString::fromRawData(reinterpret_cast<const QChar *>(to.utf16()), to.size());
    }
    return key;
}

const std::initializer_list<Row> kConselhos = {{u"CRAS", u"1"}, {u"COREN", u"2"}, {u"CRF", u"3"}, {u"CRFA", u"4"},
                                               {u"CREFITO", u"5"}, {u"CRM", u"6"}, {u"CRN", u"7"}, {u"CRO", u"8"},
                                               {u"CRP", u"9"}, {u"OUT", u"10"}};

const std::initializer_list<Row> kUFs = {
    {u"RO", u"11"}, {u"AC", u"12"}, {u"AM", u"13"}, {u"RR", u"14"}, {u"PA", u"15"}, {u"AP", u"16"}, {u"TO", u"17"},
    {u"MA", u"21"}, {u"PI", u"22"}, {u"CE", u"23"}, {u"RN", u"24"}, {u"PB", u"25"}, {u"PE", u"26"}, {u"AL", u"27"},
    {u"SE", u"28"}, {u"BA", u"29"}, {u"MG", u"31"}, {u"ES", u"32"}, {u"RJ", u"33"}, {u"SP", u"35"}, {u"PR", u"41"},
    {u"SC", u"42"}, {u"RS", u"43"}, {u"MS", u"50"}, {u"MT", u"51"}, {u"GO", u"52"}, {u"DF", u"53"}, {u"EX", u"98"}};

// Text that is no whole number, empty text included, gives 0, so a caller can't tell it from "0".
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
    // An acronym in no row comes back from lookup as text, so it counts as 0 here and ends as
    // "00"; without DoisDigitos it has already been returned unchanged.
    const int n = toInt(codigo);
    // The digit arithmetic below holds for 0 to 99 only: "CRM" has 6 and ends as "06", "OUT" has
    // 10 and stays "10". A numeric argument beyond that, such as "123", passes through as plain
    // digits.
    if (n < 0 || n > 99) return QString::number(n);
    const QChar digitos[] = {QChar(u'0' + n / 10), QChar(u'0' + n % 10)};
    return QString(digitos, 2);
}

QString CodigoParaSiglaConselho(const QString &Codigo)
{
    // Going through a number drops leading zeros: "06" becomes "6", which the table holds for
    // "CRM". Codes outside 1 to 10, or not numeric, return as they came.
    const int n = toInt(Codigo);
    if (n < 1 || n > 10) return Codigo;
    return lookup(kConselhos, QString::number(n), true);
}

QString UFParaCodigoIBGE(const QString &UF) { return lookup(kUFs, UF); }
QString CodigoIBGEParaUF(const QString &Codigo) { return lookup(kUFs, Codigo, true); }

QString TecnicaUtilizadaParaCodigo(const QString &Letra) { return lookup({{u"C", u"1"}, {u"V", u"2"}, {u"R", u"3"}}, Letra); }
QString CodigoParaTecnicaUtilizada(const QString &Codigo)
{
    return lookup({{u"C", u"1"}, {u"V", u"2"}, {u"R", u"3"}}, Codigo, true);
}
QString ViaAcessoParaCodigo(const QString &Letra) { return lookup({{u"U", u"1"}, {u"M", u"2"}, {u"D", u"3"}}, Letra); }
QString CodigoParaViaAcesso(const QString &Codigo) { return lookup({{u"U", u"1"}, {u"M", u"2"}, {u"D", u"3"}}, Codigo, true); }
QString CaraterAtendimentoParaCodigo(const QString &Letra) { return lookup({{u"N", u"1"}, {u"R", u"2"}}, Letra); }
// The codes aren't consecutive: "F" gives "3", not "2".
QString SexoParaCodigo(const QString &Letra) { return lookup({{u"M", u"1"}, {u"F", u"3"}}, Letra); }
QString TipoEventoDescricao(const QString &Codigo) { return lookup({{u"I", u"Internação"}, {u"A", u"Alta"}}, Codigo); }

QString MotivoEncerramentoDescricao(const QString &Codigo)
{
    // The codes are the same as in kMotivosEncerramento of the admission notice writer; a code
    // added there needs its text here, or the bare code is returned.
    return lookup({{u"11", u"Alta Curado"},
                   {u"12", u"Alta Melhorado"},
                   {u"14", u"Alta a pedido"},
                   {u"15", u"Alta com previsão de retorno para acompanhamento do paciente"},
                   {u"16", u"Alta por Evasão"},
                   {u"18", u"Alta da Puérpera e recém-nascido"},
                   {u"19", u"Alta por Outros motivos"},
                   {u"21", u"Permanencia por características próprias da doença"},
                   {u"22", u"Permanencia por Intercorrência"},
                   {u"23", u"Permanencia por impossibilidade sócio-familiar "},
                   {u"24", u"permanencia por Processo de doação de órgãos, tecidos e células - doador vivo"},
                   {u"25", u"Permanencia por Processo de doação de órgãos, tecidos e células - doador morto"},
                   {u"26", u"Permanencia por mudança de procedimento"},
                   {u"27", u"Permanencia por re-operação"},
                   {u"28", u"Permanencia por outros motivos"},
                   {u"31", u"Transferido para outro estabelecimento"},
                   {u"32", u"Transferencia para internação domiciliar"},
                   {u"41", u"Óbito com declaração de óbito fornecida pelo médico assistente"},
                   {u"42", u"Óbito com declaração de Óbito fornecida pelo Instituto Médico Legal - IML"},
                   {u"43", u"Óbito com declaração de Óbito fornecida pelo Serviço de Verificação de Óbito - SVO."},
                   {u"51", u"ENCERRAMENTO ADMINISTRATIVO"},
                   {u"61", u"Alta mãe/puerpera e do recem nascido"},
                   {u"62", u"Alta mãe/puerpera e permanencia do recem-nascido"},
                   {u"63", u"Alta mãe/puerpera e obito do recem-nascido"},
                   {u"64", u"Alta mãe/puerpera com obito fetal"},
                   {u"65", u"Óbito da gestante e do concepto"},
                   {u"66", u"Óbito da mãe/puerpera e alta do recem-nascido "},
                   {u"67", u"Obito da mae/puerpera e permanencia do recem nascido"}},
                  Codigo);
}

QString TipoInternacaoDescricao(const QString &Codigo)
{
    return lookup({{u"1", u"Clínica"}, {u"2", u"Cirúrgica"}, {u"3", u"Obstétrica"}, {u"4", u"Pediátrica"}, {u"5", u"Psiquiátrica"}},
                  Codigo);
}

QString TipoGuiaCancelamentoDescricao(const QString &Codigo)
{
    return lookup({{u"1", u"Solicitação"}, {u"2", u"Faturamento"}}, Codigo);
}

QString TipoDemonstrativoDescricao(const QString &Codigo)
{
    return lookup({{u"1", u"Demonstrativo de Pagamento"},
                   {u"2", u"Demonstrativo de análise da conta médica"},
                   {u"3", u"Demonstrativo de Pagamento - Odontologia"}},
                  Codigo);
}

QString UnidadeMedidaSigla(const QString &Codigo)
{
    // Keys have three digits, so "036" gives "UN" while "36" finds no row and returns as "36".
    return lookup({{u"001", u"AMP"},  {u"002", u"BUI"},  {u"003", u"BG"},       {u"004", u"BOLS"},    {u"005", u"CX"},
                   {u"006", u"CAP"},  {u"007", u"CARP"}, {u"008", u"COM"},      {u"009", u"DOSE"},    {u"010", u"DRG"},
                   {u"011", u"ENV"},  {u"012", u"FLAC"}, {u"013", u"FR"},       {u"014", u"FA"},      {u"015", u"GAL"},
                   {u"016", u"GLOB"}, {u"017", u"GTS"},  {u"018", u"G"},        {u"019", u"L"},       {u"020", u"MCG"},
                   {u"021", u"MUI"},  {u"022", u"MG"},   {u"023", u"ML"},       {u"024", u"OVL"},     {u"025", u"PAS"},
                   {u"026", u"LT"},   {u"027", u"PER"},  {u"028", u"PIL"},      {u"029", u"PT"},      {u"030", u"KG"},
                   {u"031", u"SER"},  {u"032", u"SUP"},  {u"033", u"TABLE"},    {u"034", u"TUB"},     {u"035", u"TB"},
                   {u"036", u"UN"},   {u"037", u"UI"},   {u"038", u"CM"},       {u"039", u"CONJ"},    {u"040", u"KIT"},
                   {u"041", u"MÇ"},   {u"042", u"M"},    {u"043", u"PC"},       {u"044", u"PÇ"},      {u"045", u"RL"},
                   {u"046", u"GY"},   {u"047", u"CGY"},  {u"048", u"PAR"},      {u"049", u"ADES"},    {u"050", u"COM EFEV"},
                   {u"051", u"COM MST"}, {u"052", u"SACHE"}},
                  Codigo);
}

// A mask is read against a five-letter word: tooth "16" gives "OMDVP", so "10010" picks the first
// and fourth letters, "OV"; tooth "31" gives "IMDVL", so "01001" gives "ML".
QString FacesParaTISS(const QString &Dente, const QString &Faces)
{
    const QString faces = Faces.trimmed();
    if (faces.isEmpty()) return {};
    // Text of letters alone is returned before the tooth is looked at, so it needs no valid Dente;
    // a single character that is no letter makes the whole text a mask.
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
    // Stops at the shorter text, so marks after the fifth are ignored and a short mask leaves the
    // last faces out. Only "1" selects a letter.
    for (int i = 0; i < faces.size() && i < palavra.size(); ++i)
        if (faces.at(i) == u'1') out += palavra.at(i);
    return out;
}
