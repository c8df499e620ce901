/*
 * Holds the process's configuration object and the list of functions that free higher layers'
 * instances, both in function-local statics built on first use. FreeGlobals runs that list and
 * then destroys the configuration, whose destructor closes the connection and writes the file. The
 * text helpers keep no state.
 */
#include "core/uGlobal.h"

#include "core/uConfig.h"
#include "platform/Notify.h"
#include "platform/TaskbarProgress.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {
std::unique_ptr<TConfig> &configInstance()
{
    static std::unique_ptr<TConfig> instance;
    return instance;
}

std::vector<void (*)()> &liberacoes()
{
    static std::vector<void (*)()> l;
    return l;
}

bool isTrimmed(QChar c) { return c.unicode() <= 32; }
} // namespace

TConfig &GetConfig()
{
    auto &c = configInstance();
    if (!c) c = std::make_unique<TConfig>();
    return *c;
}

bool ConfigExists() { return configInstance() != nullptr; }

void FreeGlobals()
{
    // A copy is walked, so a function that registers another one while running cannot invalidate
    // the iterators.
    const std::vector<void (*)()> l = liberacoes();
    // Last registered, first freed, so an instance may rely on those registered before it.
    for (auto it = l.rbegin(); it != l.rend(); ++it) (*it)();
    configInstance().reset();
}

void RegistraLiberacaoGlobal(void (*Libera)())
{
    auto &l = liberacoes();
    // Null and already registered functions are ignored, so registering twice does not free twice.
    if (Libera && std::find(l.begin(), l.end(), Libera) == l.end()) l.push_back(Libera);
}

QString AppTitle() { return QStringLiteral("Velmorante 3.*"); }

void MostraAvisoErros(void *View, bool ErroNaBarra)
{
    // Declared outside the condition so that it lives until the message call returns.
    TaskbarProgress progress;
    if (ErroNaBarra) {
        progress.start(1);
        progress.step();
        progress.setState(TaskbarProgress::State::Error);
        progress.setText(QStringLiteral("Há erros"));
    }
    NotifyRequest r;
    r.title = QStringLiteral("Dados");
    r.text = QStringLiteral("Há erros - Verifique os campos destacados em vermelho");
    r.icon = NotifyIcon::Warning;
    r.owner = View;
    Notify::message(r);
}

QString FormataTamanhoFixo(const QString &Texto, int Tamanho, bool AlinhaEsquerda, QChar Caractere)
{
    const ushort cc = Caractere.unicode();
    // Only ASCII letters, digits and the point may fill; another character is replaced by a space.
    const bool allowed = cc == '.' || (cc >= '0' && cc <= '9') || (cc >= 'A' && cc <= 'Z') || (cc >= 'a' && cc <= 'z');
    const QChar fill = allowed ? Caractere : QChar(u' ');

    int b = 0;
    int e = Texto.size();
    while (b < e && isTrimmed(Texto.at(b))) ++b;
    while (e > b && isTrimmed(Texto.at(e - 1))) --e;
    QString t = Texto.mid(b, e - b);

    // Replaces one character by one, so the length holds: "AÇÃO" becomes "ACAO". Characters
    // outside the ranges below, and the question mark, become spaces.
    for (QChar &ch : t) {
        const ushort u = ch.unicode();
        if (u >= 32 && u <= 126 && u != '?') continue;
        if (u >= 0xC0 && u <= 0xC4) ch = u'A';
        else if (u == 0xC7) ch = u'C';
        else if (u >= 0xC8 && u <= 0xCB) ch = u'E';
        else if (u >= 0xCC && u <= 0xCF) ch = u'I';
        else if (u == 0xD1) ch = u'N';
        else if (u >= 0xD2 && u <= 0xD6) ch = u'O';
        else if (u >= 0xD9 && u <= 0xDC) ch = u'U';
        else ch = u' ';
    }
    if (Tamanho < 0) Tamanho = 0;
    const int n = qMax(0, Tamanho - int(t.size()));
    // Left alignment keeps the start of a long text, right alignment its end. With width 5, fill 0
    // and right alignment, "12" gives "00012" and "1234567" gives "34567".
    if (AlinhaEsquerda) return t.left(Tamanho) + QString(n, fill);
    return QString(n, fill) + t.right(Tamanho);
}
