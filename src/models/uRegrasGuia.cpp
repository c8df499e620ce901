/*
 * Reads columns of a module's current row and turns them into check results: an empty text when
 * the rule holds, a message when it does not. The read functions swallow exceptions and return an
 * empty value, which the required-field rules then refuse. The lookup rules open the lookup they
 * are given and leave it positioned for the caller. When such a lookup throws a standard
 * exception, the user gets the text of MensagemErroBanco instead of the rule's own message.
 */
#include "models/uRegrasGuia.h"

#include "core/udmBaseDataAccess.h"
#include "core/uMensagemValidacao.h"
#include "models/uAnexoUtil.h"
#include "registries/udmPrestador_Executante.h"
#include "registries/udmProcedimento.h"
#include "registries/udmTBL_Cid10.h"

#include <QDate>
#include <QDateTime>

namespace RegrasGuia {

namespace {

// The zero of the old date arithmetic: a date nobody gave.
const QDate kDataZero(1899, 12, 30);

// Takes a date-time, a date or ISO text. "2024-03-05" is read, while "05/03/2024" gives an invalid
// date, which both date rules refuse.
QDate Data(const TdmBaseDataAccess &dm, const QString &campo)
{
    const QVariant v = AnexoUtil::Valor(dm, campo);
    if (!v.isValid() || v.isNull()) return {};
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    return QDate::fromString(v.toString().trimmed(), Qt::ISODate);
}

// The message, unless the lookup found a row.
QString SemLinha(const TdmBaseDataAccess &lookup, const QString &mensagem)
{
    // A lookup that is closed counts as not found, the same as an empty one.
    const Dataset &d = lookup.DataSet();
    return d.Active() && !d.IsEmpty() ? QString() : mensagem;
}

} // namespace

// ---------------------------------------------------------------- reads

bool TemLinha(const TdmBaseDataAccess &dm)
{
    const Dataset &d = dm.DataSet();
    if (!d.Active()) return false;
    // A row being inserted may belong to a dataset that is still empty, so the edit state is
    // enough to make its values readable.
    return AnexoUtil::EmEdicao(dm) || !d.IsEmpty();
}

QString Texto(const TdmBaseDataAccess &dm, const QString &campo)
{
    try {
        return AnexoUtil::Texto(dm, campo);
    } catch (...) {
        return QString();
    }
}

int Inteiro(const TdmBaseDataAccess &dm, const QString &campo)
{
    try {
        return AnexoUtil::Inteiro(dm, campo);
    } catch (...) {
        return 0;
    }
}

Currency Valor(const TdmBaseDataAccess &dm, const QString &campo)
{
    try {
        return AnexoUtil::Numero(dm, campo);
    } catch (...) {
        return Currency();
    }
}

// Keeps two cases apart: -1 when there is no row, 0 when the row has no key in the column.
int Chave(const TdmBaseDataAccess &dm, const QString &campo) { return TemLinha(dm) ? Inteiro(dm, campo) : -1; }

int VersaoTiss(const TdmBaseDataAccess &dm) { return Inteiro(dm, QStringLiteral("VERSAO_TISS")); }

// A guide without a version reads as 0 and so fails any positive minimum: 0 >= 430 is false.
bool VersaoTissAoMenos(const TdmBaseDataAccess &dm, int versao) { return VersaoTiss(dm) >= versao; }

// ---------------------------------------------------------------- rules

QString TipoGuia(const TdmBaseDataAccess &dm, const QString &codigo, const QString &mensagem)
{
    return Texto(dm, QStringLiteral("TIPO_GUIA")).trimmed() == codigo ? QString() : mensagem;
}

QString TextoObrigatorio(const TdmBaseDataAccess &dm, const QString &campo, const QString &mensagem)
{
    return Texto(dm, campo).trimmed().isEmpty() ? mensagem : QString();
}

QString ValorObrigatorio(const TdmBaseDataAccess &dm, const QString &campo, const QString &mensagem)
{
    // Not trimmed, unlike TextoObrigatorio: a single blank passes here and is refused there.
    return Texto(dm, campo).isEmpty() ? mensagem : QString();
}

QString CodigoObrigatorio(const TdmBaseDataAccess &dm, const QString &campo, const QString &mensagem)
{
    // Only 0 is refused; a negative code passes this rule.
    return Inteiro(dm, campo) == 0 ? mensagem : QString();
}

QString DataObrigatoria(const TdmBaseDataAccess &dm, const QString &campo, const QString &mensagem)
{
    try {
        const QDate d = Data(dm, campo);
        // Compares for equality, so 29/12/1899 passes here although DataPositiva refuses it.
        return !d.isValid() || d == kDataZero ? mensagem : QString();
    } catch (...) {
        return mensagem;
    }
}

QString DataPositiva(const TdmBaseDataAccess &dm, const QString &campo, const QString &mensagem)
{
    try {
        const QDate d = Data(dm, campo);
        return !d.isValid() || d <= kDataZero ? mensagem : QString();
    } catch (...) {
        return mensagem;
    }
}

QString TotalPositivo(const TdmBaseDataAccess &dm, const QString &campo, const QString &mensagem)
{
    return Valor(dm, campo).raw() <= 0 ? mensagem : QString();
}

QString Prestador(TdmPrestador_Executante &lookup, const TdmBaseDataAccess &dm, const QString &campo,
                  const QString &mensagem)
{
    try {
        // The open also serves the caller, who can read the provider's data from the lookup after
        // the check. A column that cannot be read becomes key 0 and is searched like any other
        // key.
        lookup.OpenByPrimaryKey(Inteiro(dm, campo));
        return SemLinha(lookup, mensagem);
    } catch (const std::exception &e) {
        return MensagemErroBanco(e);
    }
}

QString PrestadorOpcional(TdmPrestador_Executante &lookup, const TdmBaseDataAccess &dm, const QString &campo,
                          const QString &mensagem)
{
    const int id = Inteiro(dm, campo);
    try {
        // Opened before id is tested, so that clearing the provider also moves the lookup off the
        // one shown before. A database error is therefore reported even when id is 0.
        lookup.OpenByPrimaryKey(id);
        return id == 0 ? QString() : SemLinha(lookup, mensagem);
    } catch (const std::exception &e) {
        return MensagemErroBanco(e);
    }
}

QString PrestadorOperadora(TdmPrestador_Executante &lookup, const TdmBaseDataAccess &dm, const QString &campo,
                           const QString &mensagem)
{
    try {
        // The insurer comes from the same row, so ID_OPERADORA must be set before this rule runs
        // if the provider's code there is wanted.
        lookup.OpenByIdPrestador_Executante_Operadora(Inteiro(dm, campo), Inteiro(dm, QStringLiteral("ID_OPERADORA")));
        return SemLinha(lookup, mensagem);
    } catch (const std::exception &e) {
        return MensagemErroBanco(e);
    }
}

QString Procedimento(TdmProcedimento &lookup, const TdmBaseDataAccess &dm, const QString &campoTabela,
                     const QString &campoCodigo, const QString &mensagem)
{
    try {
        // Both halves of the key are trimmed, so blanks around the table or the code do not spoil
        // the match.
        lookup.OpenByPrimaryKey(Texto(dm, campoTabela).trimmed(), Texto(dm, campoCodigo).trimmed());
        return SemLinha(lookup, mensagem);
    } catch (const std::exception &e) {
        return MensagemErroBanco(e);
    }
}

QString Cid(TdmTBL_Cid10 &lookup, TdmBaseDataAccess &dm, const QString &campo, const QString &mensagem)
{
    try {
        // dm is not const here because a match may write the stored form of the code back into the
        // column.
        return AnexoUtil::CheckCID(dm, lookup, campo, mensagem);
    } catch (const EDatabaseError &e) {
        return MensagemErroBanco(e);
    } catch (...) {
        // For failures other than database errors, only a typed code is refused; an empty one
        // stays valid because the field is optional.
        return Texto(dm, campo).trimmed().isEmpty() ? QString() : mensagem;
    }
}

} // namespace RegrasGuia
