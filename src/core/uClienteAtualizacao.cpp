/*
 * Downloads update packages over HTTPS, checks their Ed25519 signature and unpacks their ZIP
 * entries into a folder. Get, Post and Baixar all end in Executa, which fills one request, runs it
 * on the session kept in FRede and turns a bad outcome into EVelmorante. BaixaVerificado joins the
 * download, the ".sig" request and VerificaAssinatura. It belongs before the extraction functions,
 * which look at the entries' names, links and sizes but not at the signature.
 */
#include "core/uClienteAtualizacao.h"

#include "platform/ArquivoInteiro.h"
#include "platform/Errors.h"
#include "platform/MachineSettings.h"
#include "platform/ModuloCripto.h"
#include "platform/ModuloRede.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

namespace ConfigAtualizacao {
namespace {
// Outer spaces are cut, so a setting of only spaces reads as empty, that is, as not set.
QString valor(const char *chave)
{
    return MachineSettings::value(QStringLiteral("Atualizacao"), QString::fromLatin1(chave)).toString().trimmed();
}
} // namespace
QString Servidor()
{
    QString s = valor("Servidor");
    while (s.endsWith(u'/')) s.chop(1);
    return s;
}
QString Usuario() { return valor("Usuario"); }
// Not read through valor: trimming would alter a stored value that begins or ends with a space.
QString SenhaArmazenada() { return MachineSettings::value(QStringLiteral("Atualizacao"), QStringLiteral("Senha")).toString(); }
QString PaginaInicial() { return valor("PaginaInicial"); }
QString ChavePublica() { return valor("ChavePublica"); }
} // namespace ConfigAtualizacao

namespace {

QString TextoLimite(qint64 bytes)
{
    // Whole units, rounded down: 65536 bytes gives "64 KiB" and 268435456 gives "256 MiB".
    return bytes >= 1024 * 1024 ? QStringLiteral("%1 MiB").arg(bytes / (1024 * 1024)) : QStringLiteral("%1 KiB").arg(bytes / 1024);
}

bool mesmoServidor(const QUrl &a, const QUrl &b)
{
    return a.scheme() == QLatin1String("https") && b.scheme() == QLatin1String("https") &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port(443) == b.port(443);
}

} // namespace

// The trailing slashes are cut here too, because the address may come from the caller instead of
// ConfigAtualizacao::Servidor.
TClienteAtualizacao::TClienteAtualizacao(const QString &Servidor) : FServidor(Servidor.trimmed())
{
    while (FServidor.endsWith(u'/')) FServidor.chop(1);
}

TClienteAtualizacao::~TClienteAtualizacao() = default;

QString TClienteAtualizacao::Url(const QString &Recurso) const
{
    if (FServidor.isEmpty()) throw EVelmorante(QStringLiteral("O endereço do servidor de atualização não está configurado."));
    const QUrl base(FServidor, QUrl::StrictMode);
    if (!base.isValid() || base.host().isEmpty() || base.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
        throw EVelmorante(QStringLiteral("O endereço do servidor de atualização deve ser HTTPS: \"%1\".")
                              .arg(base.toDisplayString(QUrl::RemoveUserInfo)));
    // Plain concatenation: Recurso must bring its own leading slash, as FServidor has none at its
    // end.
    return FServidor + Recurso;
}

QByteArray TClienteAtualizacao::Get(const QString &Recurso) { return Executa("GET", Recurso, {}, {}, {}, {}); }

void TClienteAtualizacao::Baixar(const QString &Recurso, const QString &Arquivo, const Progresso &OnProgresso)
{
    // The file name is what makes Executa treat the answer as a package, with the larger limit and
    // the bytes going to disk; the array it returns is then empty and is ignored.
    Executa("GET", Recurso, {}, {}, Arquivo, OnProgresso);
}

QByteArray TClienteAtualizacao::Post(const QString &Recurso, const QByteArray &Corpo, const QByteArray &ContentType)
{
    return Executa("POST", Recurso, Corpo, ContentType, {}, {});
}

// With an empty Arquivo the answer is gathered in memory and returned; otherwise it goes to the
// file. After the request the checks run in order: the session's own reason, the certificate, the
// status, the size. Only when all have passed does the file take its place, so a new check belongs
// before Confirma.
QByteArray TClienteAtualizacao::Executa(const QByteArray &Metodo, const QString &Recurso, const QByteArray &Corpo,
                                        const QByteArray &ContentType, const QString &Arquivo, const Progresso &OnProgresso)
{
    const QUrl url(Url(Recurso));
    // For messages only: without account and query, so neither shows up in an error text.
    const QString destino = url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery);
    // Created at the first request and kept for the later ones of this client.
    if (!FRede) FRede = ModuloRede::Funcoes().NovaSessao();

    ModuloRede::TPedido pedido;
    pedido.Metodo = Metodo;
    pedido.Url = url;
    pedido.UserAgent = FUserAgent;
    pedido.Accept = FAccept;
    pedido.ContentType = ContentType;
    pedido.Corpo = Corpo;
    // Redirects are followed only on the same server.
    pedido.Redireciona = [&url](const QUrl &Destino) { return mesmoServidor(url, Destino); };
    pedido.Confiados = ModuloRede::CertificadosConfiados();

    // A package goes to a temporary file beside its place, unbuffered, and
    // takes the place only whole: a failure leaves what was there before.
    std::unique_ptr<TArquivoInteiro> arquivo;
    if (!Arquivo.isEmpty()) arquivo = std::make_unique<TArquivoInteiro>(Arquivo);
    QString erroEscrita;

    // A text answer has one deadline for the whole answer; a package only fails when no byte comes.
    const bool pacote = !Arquivo.isEmpty();
    const qint64 limite = pacote ? kLimitePacote : kLimiteTexto;
    QByteArray corpo;
    pedido.Pacote = pacote;
    pedido.Limite = limite;
    pedido.TimeoutConexaoMs = kTimeoutConexaoMs;
    pedido.TimeoutRespostaMs = pacote ? kTimeoutSemDadosMs : kTimeoutRespostaMs;
    pedido.Cancelado = FCancelado;
    pedido.Recebe = [&](const QByteArray &Parte) {
        if (!pacote) corpo += Parte;
        else {
            // The exception must not travel through the session that calls this function. Its text
            // is kept and false is returned; the Escrita case below raises it again.
            try {
                arquivo->Escreve(Parte);
            } catch (const EVelmorante &e) {
                erroEscrita = e.message();
                return false;
            }
        }
        return true;
    };
    pedido.Progresso = OnProgresso;
    const ModuloRede::TResposta r = FRede->Executa(pedido);
    const qint64 recebidos = r.Recebidos;
    using Motivo = ModuloRede::TResposta;

    // Drops the unconfirmed file before raising. It always throws, so the code after a call to it
    // runs only when that check passed.
    auto falha = [&](const QString &texto) {
        arquivo.reset();
        throw EVelmorante(texto);
    };
    switch (r.Motivo) {
    case Motivo::Conexao: falha(QStringLiteral("Tempo esgotado conectando ao servidor de atualização (%1).").arg(destino)); break;
    case Motivo::Tempo: falha(QStringLiteral("Tempo esgotado aguardando o servidor de atualização (%1).").arg(destino)); break;
    case Motivo::Grande:
        falha(QStringLiteral("A resposta do servidor de atualização para %1 passa do limite de %2; nada foi usado.").arg(destino, TextoLimite(limite)));
        break;
    case Motivo::Redirecionamento: falha(QStringLiteral("O servidor de atualização redirecionou %1 para outro servidor; nada foi baixado.").arg(destino)); break;
    case Motivo::Cancelado: falha(QStringLiteral("O download de %1 foi cancelado.").arg(destino)); break;
    case Motivo::Escrita: falha(erroEscrita); break;
    case Motivo::Nenhum: break;
    }
    if (!r.ErrosTls.isEmpty())
        falha(QStringLiteral("Certificado do servidor de atualização recusado: %1").arg(r.ErrosTls.join(QStringLiteral("; "))));
    const int status = r.Status;
    const bool statusRuim = status < 200 || status >= 300;
    // A failed request that still brought a bad status, say 404, skips this line and is reported
    // by the next one with its number. A failure with no status, or with a 2xx one, gives the
    // session's error text.
    if (r.Falhou && !(status > 0 && statusRuim)) falha(QStringLiteral("Falha ao acessar %1: %2").arg(destino, r.Erro));
    if (statusRuim) falha(QStringLiteral("O servidor de atualização respondeu %1 para %2.").arg(status).arg(destino));
    const qint64 declarado = r.Declarado;
    // A declared size of zero or less counts as none given. With 1000 declared and 700 received
    // the transfer was cut; receiving more than declared is tested below, for packages only.
    if (declarado > 0 && recebidos < declarado)
        falha(QStringLiteral("O download de %1 foi interrompido (%2 de %3 bytes).").arg(destino).arg(recebidos).arg(declarado));
    if (pacote) {
        // What is in the file is what arrived, and all the server declared.
        if (arquivo->Tamanho() != recebidos || (declarado > 0 && recebidos != declarado))
            falha(QStringLiteral("O download de %1 não confere com o que o servidor declarou (%2 de %3 bytes); nada foi gravado.")
                      .arg(destino)
                      .arg(arquivo->Tamanho())
                      .arg(declarado > 0 ? declarado : recebidos));
        try {
            arquivo->Confirma();
        } catch (const EVelmorante &e) {
            // Goes through falha so that the file object is released before the same message is
            // raised.
            falha(e.message());
        }
    }
    return corpo;
}

namespace PacoteAtualizacao {

QByteArray LeAssinatura(const QByteArray &Conteudo)
{
    // Exactly 64 bytes can only be the raw form, since the base64 of 64 bytes takes 88 characters
    // with its padding. Text that cannot be decoded gives an empty array, which VerificaAssinatura
    // refuses by its size.
    if (Conteudo.size() == 64) return Conteudo;
    const auto r = QByteArray::fromBase64Encoding(Conteudo.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    return r ? *r : QByteArray();
}

namespace {
// Gives null when the text is neither PEM nor base64; the caller reports that as an invalid key.
// An empty text must be refused before the call, because it is valid base64 of nothing.
std::unique_ptr<ModuloCripto::TChavePublica> leChave(const QString &texto)
{
    using ModuloCripto::TFormatoChave;
    const auto &cripto = ModuloCripto::Funcoes();
    const QByteArray t = texto.trimmed().toLatin1();
    if (t.contains("-----BEGIN")) {
        // A PEM kept on one line of the settings file carries "\n" for its breaks.
        QByteArray pem = t;
        pem.replace("\\n", "\n");
        return cripto.ChaveEd25519(TFormatoChave::Pem, pem);
    }
    if (const auto lido = QByteArray::fromBase64Encoding(t, QByteArray::AbortOnBase64DecodingErrors)) {
        const QByteArray &bytes = *lido;
        // The length picks the form: 32 bytes is the bare Ed25519 key, any other length is handed
        // over as DER.
        return cripto.ChaveEd25519(bytes.size() == 32 ? TFormatoChave::Bruta : TFormatoChave::Der, bytes);
    }
    return nullptr;
}
} // namespace

// Returning normally means that the signature matched; every other outcome raises. The file is
// left where it is in both cases, and removing a refused one is up to the caller, as
// BaixaVerificado does.
void VerificaAssinatura(const QString &Arquivo, const QByteArray &Assinatura, const QString &ChavePublica)
{
    const QString nome = QFileInfo(Arquivo).fileName();
    if (ChavePublica.trimmed().isEmpty())
        throw EVelmorante(QStringLiteral("A chave pública de atualização ([Atualizacao] ChavePublica) não está configurada; o pacote %1 não pode ser verificado.").arg(nome));
    const std::unique_ptr<ModuloCripto::TChavePublica> chave = leChave(ChavePublica);
    if (!chave) throw EVelmorante(QStringLiteral("A chave pública de atualização ([Atualizacao] ChavePublica) não é uma chave Ed25519 válida."));
    QFile f(Arquivo);
    if (!f.open(QIODevice::ReadOnly)) throw EVelmorante(QStringLiteral("Não foi possível ler o pacote %1: %2").arg(nome, f.errorString()));
    if (f.size() > TClienteAtualizacao::kLimitePacote)
        throw EVelmorante(QStringLiteral("O pacote %1 passa do limite de %2; ele não foi usado.").arg(nome, TextoLimite(TClienteAtualizacao::kLimitePacote)));
    // Mapped, not copied: Ed25519 needs the whole message at once.
    const qint64 tamanho = f.size();
    // An empty file cannot be mapped, so it gets a non-null pointer with length zero; a null
    // pointer then means only that the mapping failed.
    const uchar *dados = tamanho > 0 ? f.map(0, tamanho) : reinterpret_cast<const uchar *>("");
    if (!dados) throw EVelmorante(QStringLiteral("Não foi possível ler o pacote %1: %2").arg(nome, f.errorString()));
    // The size is tested first, so Confere receives nothing but 64-byte signatures. An unreadable
    // ".sig" ends in the same message as one that does not match.
    const bool ok = Assinatura.size() == 64 && chave->Confere(dados, size_t(tamanho), Assinatura);
    if (!ok) throw EVelmorante(QStringLiteral("A assinatura do pacote %1 não confere; ele não foi usado.").arg(nome));
}

void BaixaVerificado(TClienteAtualizacao &Cliente, const QString &Recurso, const QString &Arquivo, const TClienteAtualizacao::Progresso &OnProgresso)
{
    Cliente.Baixar(Recurso, Arquivo, OnProgresso);
    // The try starts after Baixar because a failed download must leave the file that stood at
    // Arquivo before. From here on Arquivo is the new package, so any failure, that of the ".sig"
    // request included, removes it.
    try {
        VerificaAssinatura(Arquivo, LeAssinatura(Cliente.Get(Recurso + QStringLiteral(".sig"))));
    } catch (...) {
        QFile::remove(Arquivo);
        throw;
    }
}

namespace {

// Raises instead of returning null, so the callers use the result without a test.
std::unique_ptr<ModuloCripto::TZip> abreZip(const QString &arquivo)
{
    std::unique_ptr<ModuloCripto::TZip> z = ModuloCripto::Funcoes().AbreZip(QFile::encodeName(arquivo));
    if (!z) throw EVelmorante(QStringLiteral("O pacote %1 não é um arquivo ZIP válido.").arg(QFileInfo(arquivo).fileName()));
    return z;
}

// The entries, each checked; a bad one refuses the whole package.
QList<ModuloCripto::TEntradaZip> entradasSeguras(ModuloCripto::TZip &z, const QString &pacote)
{
    const QList<ModuloCripto::TEntradaZip> entradas = z.Entradas();
    for (const ModuloCripto::TEntradaZip &e : entradas) {
        const QString &nome = e.Nome;
        // Backslashes separate too, on every platform, so a\..\b is split and refused just like
        // a/../b. Any ".." part refuses the name, even where the path would stay inside the
        // folder.
        const QStringList partes = QString(nome).replace(u'\\', u'/').split(u'/');
        // A colon in second place is taken as a drive, as in C:x, which has no leading slash to
        // give it away.
        bool seguro = !nome.isEmpty() && !nome.startsWith(u'/') && !nome.startsWith(u'\\') && !(nome.size() > 1 && nome.at(1) == u':');
        for (const QString &p : partes) seguro = seguro && p != QLatin1String("..");
        // A link's name says nothing of where it points, and a later entry could be written
        // through it.
        if (e.Link) seguro = false;
        if (!seguro)
            throw EVelmorante(QStringLiteral("O pacote %1 tem uma entrada fora da pasta do programa (\"%2\"); nada foi extraído.").arg(pacote, nome));
    }
    return entradas;
}

// The index i must be the place of entrada in the list from Entradas: Abre finds the data by the
// index, while the expected size and the executable mark come from entrada. Failures only clear ok
// on the way; they are raised together at the end.
void gravaEntrada(ModuloCripto::TZip &z, qsizetype i, const ModuloCripto::TEntradaZip &entrada, const QString &destino,
                  const QString &pacote, const std::atomic_bool *Cancelado = nullptr)
{
    const QString nome = QFileInfo(destino).fileName();
    // Unbuffered under a temporary name beside it, synced and its size
    // checked against the entry's before it takes the place of the old one.
    std::unique_ptr<TArquivoInteiro> saida;
    try {
        saida = std::make_unique<TArquivoInteiro>(destino);
    } catch (const EVelmorante &e) {
        throw EVelmorante(QStringLiteral("Não foi possível extrair %1 do pacote %2. %3").arg(nome, pacote, e.message()));
    }
    std::unique_ptr<ModuloCripto::TLeituraZip> f = z.Abre(quint64(i));
    bool ok = f != nullptr;
    char buf[65536];
    bool cancelado = false;
    QString erroEscrita;
    while (ok) {
        // Looked at before each block of up to 64 KiB, so a cancel does not wait for the end of a
        // large entry.
        if (Cancelado && Cancelado->load()) {
            ok = false;
            cancelado = true;
            break;
        }
        const qint64 lidos = f->Le(buf, sizeof buf);
        // Negative is a read error and zero the normal end: both leave the loop, but only the
        // error clears ok.
        if (lidos < 0) ok = false;
        if (lidos <= 0) break;
        try {
            saida->Escreve(buf, lidos);
        } catch (const EVelmorante &e) {
            erroEscrita = e.message();
            ok = false;
        }
    }
    f.reset();
    // When the entry states a size, the output must have exactly that: 900 bytes written against
    // 1000 stated fails here. Without one, reading to the end is enough.
    ok = ok && (!entrada.TemTamanho || quint64(saida->Tamanho()) == entrada.Tamanho);
    if (ok) {
        try {
            saida->Fecha();
            // Set on the temporary, before Confirma gives the file its final name.
            if (entrada.Executavel) TornaExecutavel(saida->Temporario());
            saida->Confirma();
        } catch (const EVelmorante &e) {
            erroEscrita = e.message();
            ok = false;
        }
    }
    if (!ok) {
        // The temporary is given up before raising. A cancel is named first, then a failed write
        // with its own text; the bare message is left for an entry that could not be opened or
        // read, or has the wrong size.
        saida.reset();
        if (cancelado) throw EVelmorante(QStringLiteral("A extração do pacote %1 foi cancelada.").arg(pacote));
        if (!erroEscrita.isEmpty())
            throw EVelmorante(QStringLiteral("Não foi possível extrair %1 do pacote %2. %3").arg(nome, pacote, erroEscrita));
        throw EVelmorante(QStringLiteral("Não foi possível extrair %1 do pacote %2.").arg(nome, pacote));
    }
}

} // namespace

QStringList Entradas(const QString &Zip_)
{
    QStringList nomes;
    // The list is returned by value, so the loop can go on after the ZIP object opened in its
    // header is gone.
    for (const ModuloCripto::TEntradaZip &e : entradasSeguras(*abreZip(Zip_), QFileInfo(Zip_).fileName())) nomes << e.Nome;
    return nomes;
}

void ExtraiEntrada(const QString &Zip_, const QString &Entrada, const QString &Destino)
{
    const QString pacote = QFileInfo(Zip_).fileName();
    const std::unique_ptr<ModuloCripto::TZip> z = abreZip(Zip_);
    const QList<ModuloCripto::TEntradaZip> entradas = entradasSeguras(*z, pacote);
    // The whole stored name, path included, is compared without regard to case, and the first
    // match wins. The entries were all checked above, so one bad entry elsewhere in the package
    // refuses this one too.
    for (qsizetype i = 0; i < entradas.size(); ++i)
        if (entradas.at(i).Nome.compare(Entrada, Qt::CaseInsensitive) == 0) {
            gravaEntrada(*z, i, entradas.at(i), Destino, pacote);
            return;
        }
    throw EVelmorante(QStringLiteral("O pacote %1 não contém %2.").arg(pacote, Entrada));
}

// Works in stages: check the entries, unpack them into novos, then move each file into the folder
// while the one it replaces waits in anteriores. The flag counts only until the moves begin; from
// then on they either all succeed or are undone.
void ExtraiTudo(const QString &Zip_, const QString &Pasta, const std::atomic_bool *Cancelado)
{
    const QString pacote = QFileInfo(Zip_).fileName();
    const std::unique_ptr<ModuloCripto::TZip> z = abreZip(Zip_);
    const QList<ModuloCripto::TEntradaZip> entradas = entradasSeguras(*z, pacote);
    QStringList nomes;
    for (const ModuloCripto::TEntradaZip &e : entradas) nomes << e.Nome;
    const QString raiz = QDir::cleanPath(QDir(Pasta).absolutePath());
    auto cancelado = [&] {
        if (Cancelado && Cancelado->load()) throw EVelmorante(QStringLiteral("A extração do pacote %1 foi cancelada.").arg(pacote));
    };
    // Everything is unpacked into a fresh folder first, on the same disk, so
    // that a package that fails half-way replaces nothing.
    QTemporaryDir novos(raiz + QStringLiteral("/.pacote-XXXXXX"));
    // Both folders lie inside raiz, so the moves below are renames within it, and both are removed
    // with their contents when the function ends. Pasta must already exist, since QTemporaryDir
    // does not create its parent.
    QTemporaryDir anteriores(raiz + QStringLiteral("/.anteriores-XXXXXX"));
    if (!novos.isValid() || !anteriores.isValid())
        throw EVelmorante(QStringLiteral("Não foi possível criar uma pasta temporária em %1 para o pacote %2.").arg(QDir::toNativeSeparators(raiz), pacote));
    QStringList arquivos;
    for (int i = 0; i < nomes.size(); ++i) {
        cancelado();
        const QString nome = QDir::cleanPath(QString(nomes.at(i)).replace(u'\\', u'/'));
        // The slash after raiz matters: with /opt/app as the folder, /opt/app2/x must not pass as
        // inside it.
        if (!QDir::cleanPath(raiz + u'/' + nome).startsWith(raiz + u'/'))
            throw EVelmorante(QStringLiteral("O pacote %1 tem uma entrada fora da pasta do programa (\"%2\").").arg(pacote, nomes.at(i)));
        const QString alvo = novos.path() + u'/' + nome;
        // A trailing separator marks a folder entry. It stays out of arquivos, which lists only
        // files to move; their folders under raiz are made during the moves.
        if (nomes.at(i).endsWith(u'/') || nomes.at(i).endsWith(u'\\')) {
            QDir().mkpath(alvo);
            continue;
        }
        QDir().mkpath(QFileInfo(alvo).absolutePath());
        // nomes was filled from entradas in the same order, so i is the same entry in both.
        gravaEntrada(*z, i, entradas.at(i), alvo, pacote, Cancelado);
        arquivos << nome;
    }
    cancelado();

    // The files replaced are kept aside until every move succeeded, and put back when one fails.
    struct Movido {
        QString nome;
        bool tinhaAnterior;
    };
    QList<Movido> movidos;
    auto desfaz = [&] {
        for (qsizetype k = movidos.size() - 1; k >= 0; --k) {
            const QString alvo = raiz + u'/' + movidos.at(k).nome;
            // QFile::rename does not overwrite, so the new file must go before the old one can
            // return. Where there was no old file, the removal alone restores the folder.
            QFile::remove(alvo);
            if (movidos.at(k).tinhaAnterior) QFile::rename(anteriores.path() + u'/' + movidos.at(k).nome, alvo);
        }
    };
    for (const QString &nome : std::as_const(arquivos)) {
        const QString alvo = raiz + u'/' + nome;
        const QFileInfo existente(alvo);
        // exists follows a link and is false for a broken one, which would still block the rename,
        // so isSymLink is asked as well.
        const bool tinha = existente.exists() || existente.isSymLink();
        bool ok = true;
        if (tinha) {
            QDir().mkpath(QFileInfo(anteriores.path() + u'/' + nome).absolutePath());
            // The old file has to leave alvo first, as the rename below does not overwrite. A
            // folder standing in the file's place is not moved: it makes the step fail and stays
            // as it is.
            ok = existente.isFile() && QFile::rename(alvo, anteriores.path() + u'/' + nome);
        }
        if (ok) {
            QDir().mkpath(QFileInfo(alvo).absolutePath());
            ok = QFile::rename(novos.path() + u'/' + nome, alvo);
            // This file is not in movidos yet, so desfaz would pass it over; its old version is
            // put back here.
            if (!ok && tinha) QFile::rename(anteriores.path() + u'/' + nome, alvo);
        }
        if (!ok) {
            desfaz();
            throw EVelmorante(QStringLiteral("Não foi possível colocar %1 na pasta do programa; os arquivos anteriores foram mantidos.")
                                  .arg(QDir::toNativeSeparators(alvo)));
        }
        // Recorded only after its moves succeeded, so desfaz touches just the files that were
        // really changed.
        movidos.append({nome, tinha});
    }
}

bool TornaExecutavel(const QString &Arquivo)
{
    QFile f(Arquivo);
    // The rights are added to those the file has, so none is taken away; the result tells whether
    // the system accepted them.
    return f.setPermissions(f.permissions() | QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeUser);
}

} // namespace PacoteAtualizacao
