// The RTF window's text and the manual window's address.
#include "MenuTestSupport.h"

#include "shell/QFHPCON_AJUDAWEB.h"
#include "shell/SYSPViewRTF.h"
#include "platform/Errors.h"
#include "platform/MachineSettings.h"

#include <gtest/gtest.h>

TEST(DocumentWindows, RtfTextKeepsParagraphsAccentsAndLinks)
{
    const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;}"
                           "\\f0 Contrato de Licen\\'e7a\\par Suporte: suporte@exemplo.com.br\\par "
                           "Site https://exemplo.com.br/tiss\\par Ol\\u225?\\}}";
    const QString html = TSYSViewRTF::RtfParaHtml(rtf);
    // Arial is in the font table, a group that describes the text and must not be printed as part
    // of it.
    EXPECT_FALSE(html.contains(QStringLiteral("Arial")));
    EXPECT_TRUE(html.contains(QStringLiteral("Contrato de Licença<br>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<a href=\"mailto:suporte@exemplo.com.br\">suporte@exemplo.com.br</a>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<a href=\"https://exemplo.com.br/tiss\">")));
    EXPECT_TRUE(html.contains(QStringLiteral("Olá}")));
}

TEST(DocumentWindows, MissingRtfResourceRaises)
{
    EXPECT_THROW(MostraRTF(QStringLiteral("NAO_EXISTE.rtf"), QStringLiteral("Licença")), EVelmorante);
}

TEST(DocumentWindows, ManualAddressComesFromTheSettings)
{
    MachineSettings::setValue(QStringLiteral("Instalacao"), QStringLiteral("ManualURL"), QString());
    EXPECT_TRUE(TQFHCON_AJUDAWEB::PaginaManualPrograma().isEmpty());
    MachineSettings::setValue(QStringLiteral("Instalacao"), QStringLiteral("ManualURL"),
                              QStringLiteral("https://manual.exemplo/wiki/index.php?title="));
    const QString page = TQFHCON_AJUDAWEB::PaginaManualPrograma();
    // The address is cleared before the checks because the settings outlive this test; page
    // already holds the result.
    MachineSettings::setValue(QStringLiteral("Instalacao"), QStringLiteral("ManualURL"), QString());
    EXPECT_TRUE(page.startsWith(QStringLiteral("https://manual.exemplo/wiki/index.php?title=")));
    // An address with nothing after "title=" would pass this comparison too, so the next check
    // asks for a longer one.
    EXPECT_EQ(page.mid(page.indexOf(u'=') + 1), page.mid(page.indexOf(u'=') + 1).toUpper());
    EXPECT_GT(page.size(), QStringLiteral("https://manual.exemplo/wiki/index.php?title=").size());
}
