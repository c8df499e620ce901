/*
 * Builds the two report fonts and the 96 dpi device their text is measured on. Registra does its
 * work once per process, while Sans and Mono share one recipe and never call it, so it has to run
 * before them where the system does not list the families.
 */
#include "reports/uqrFontes.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>

namespace {

QFont Fonte(const QString &Family, qreal PointSize, bool Bold)
{
    QFont font(Family);
    font.setPointSizeF(PointSize);
    font.setBold(Bold);
    // The hint steers Qt's substitute when the family is missing: fixed pitch for a name
    // containing "Mono", sans serif otherwise.
    font.setStyleHint(Family.contains(QLatin1String("Mono")) ? QFont::TypeWriter : QFont::SansSerif);
    // Unhinted glyphs keep the same advance at screen and printer
    // resolutions, so text measured at 96 dpi fits its box everywhere.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

} // namespace

void TqrFontes::Registra()
{
    static bool feito = false;
    // A call made before the application object exists leaves the flag unset, so a later one can
    // still load the fonts.
    if (feito || !QGuiApplication::instance()) return;
    feito = true;
    const QStringList familias = QFontDatabase::families();
    if (familias.contains(QStringLiteral("Liberation Sans")) && familias.contains(QStringLiteral("Liberation Mono")))
        return;
    for (const QString &pasta : {QStringLiteral("/usr/share/fonts/truetype/liberation2"),
                                 QStringLiteral("/usr/share/fonts/truetype/liberation")}) {
        const QDir dir(pasta);
        for (const QString &arquivo : dir.entryList({QStringLiteral("Liberation*.ttf")}, QDir::Files))
            QFontDatabase::addApplicationFont(dir.filePath(arquivo));
    }
}

QFont TqrFontes::Sans(qreal PointSize, bool Bold)
{
    return Fonte(QStringLiteral("Liberation Sans"), PointSize, Bold);
}

QFont TqrFontes::Mono(qreal PointSize, bool Bold)
{
    return Fonte(QStringLiteral("Liberation Mono"), PointSize, Bold);
}

const QPaintDevice *TqrFontes::Dispositivo96()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        // 3780 dots per metre × 0.0254 is 96.01 dots per inch.
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        return image;
    }();
    return &device;
}
