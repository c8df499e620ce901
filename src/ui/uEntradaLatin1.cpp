/*
 * Turns text into what Latin-1 can hold and reports what had to go. AjustaLatin1 composes accents,
 * swaps typographic characters through formaSimples and collects the rest in Recusados, which
 * MensagemRecusaLatin1 puts into words. GuardaLatin1 runs both on each user edit of a line edit.
 */
#include "ui/uEntradaLatin1.h"

#include <QLineEdit>
#include <QStringList>

namespace {
// The plain form of a typographic character; null when it has none.
const char *formaSimples(char32_t c)
{
    switch (c) {
    case 0x00A0: case 0x2002: case 0x2003: case 0x2004: case 0x2005: case 0x2006:
    case 0x2007: case 0x2008: case 0x2009: case 0x200A: case 0x202F: case 0x205F: case 0x3000:
        return " ";
    case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2014: case 0x2015: case 0x2212:
        return "-";
    case 0x2018: case 0x2019: case 0x201A: case 0x201B: case 0x2032: case 0x2035:
        return "'";
    case 0x201C: case 0x201D: case 0x201E: case 0x201F: case 0x2033: case 0x2036:
        return "\"";
    case 0x2026: return "...";
    // An empty string, unlike null, counts as a plain form: the character vanishes without being
    // reported as refused.
    case 0x200B: case 0x200C: case 0x200D: case 0x2060: case 0xFEFF: return "";
    default: return nullptr;
    }
}
} // namespace

TEntradaLatin1 AjustaLatin1(const QString &Texto)
{
    TEntradaLatin1 r;
    bool foraLatin1 = false;
    for (const QChar ch : Texto)
        if (ch.unicode() > 0xFF || ch.unicode() == 0xA0) {
            foraLatin1 = true;
            break;
        }
    // Plain Latin-1 text returns as it came, with Alterado false. U+00A0 fits Latin-1 but takes
    // the long path, since it must become a blank.
    if (!foraLatin1) {
        r.Texto = Texto;
        return r;
    }
    const QString composto = Texto.normalized(QString::NormalizationForm_C);
    r.Texto.reserve(composto.size());
    for (qsizetype i = 0; i < composto.size(); ++i) {
        const QChar ch = composto.at(i);
        if (ch.unicode() <= 0xFF && ch.unicode() != 0xA0) {
            r.Texto += ch;
            continue;
        }
        char32_t code = ch.unicode();
        QString original(ch);
        // A character beyond U+FFFF takes two QChars; both are consumed here so that it is looked
        // up and refused as one.
        if (ch.isHighSurrogate() && i + 1 < composto.size() && composto.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(ch, composto.at(i + 1));
            original += composto.at(++i);
        }
        if (const char *simples = formaSimples(code)) {
            r.Texto += QLatin1String(simples);
            continue;
        }
        if (!r.Recusados.contains(original)) r.Recusados += original;
    }
    // Compared with the raw input, so composing alone counts: "e" + U+0301 shrinks from two QChars
    // to one.
    r.Alterado = r.Texto != Texto;
    return r;
}

QString MensagemRecusaLatin1(const QString &Recusados)
{
    QStringList lista;
    for (qsizetype i = 0; i < Recusados.size(); ++i) {
        if (Recusados.at(i).isHighSurrogate() && i + 1 < Recusados.size()) {
            lista << Recusados.mid(i, 2);
            ++i;
        } else {
            lista << Recusados.mid(i, 1);
        }
    }
    return QStringLiteral("Caractere(s) não aceito(s) pelo campo, retirado(s) do texto: %1")
        .arg(lista.join(QLatin1Char(' ')));
}

void GuardaLatin1(QLineEdit *Edit, std::function<void(const QString &)> Aviso)
{
    // The property keeps a second call on the same edit from connecting a second handler.
    if (!Edit || Edit->property("velmoranteLatin1").toBool()) return;
    Edit->setProperty("velmoranteLatin1", true);
    QObject::connect(Edit, &QLineEdit::textEdited, Edit, [Edit, Aviso](const QString &texto) {
        const TEntradaLatin1 a = AjustaLatin1(texto);
        if (!a.Alterado) return;
        // Adjusting only the text left of the cursor gives its new place: after "a…" it moves from
        // 2 to 4, as the text became "a...".
        const int cursor = int(AjustaLatin1(texto.left(Edit->cursorPosition())).Texto.size());
        // setText does not emit textEdited, so this handler is not entered again.
        Edit->setText(a.Texto);
        Edit->setCursorPosition(qMin(cursor, int(a.Texto.size())));
        if (!a.Recusados.isEmpty() && Aviso) Aviso(MensagemRecusaLatin1(a.Recusados));
    });
}
