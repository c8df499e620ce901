// Any bytes through the checks a user runs on a file: the message hash and
// the XSD check against the 4.03.00 schema (VELMORANTE_SCHEMA_DIR). A refused
// text is an EVelmorante or a list of errors; a crash, a hang or a sanitizer
// report is a fault.
#include "platform/Errors.h"
#include "tiss/xml/uHashTISS.h"
#include "tiss/xml/uValidadorXSD.h"

#include <QString>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    static const QString schema = ArquivoSchemaTISS(PastaSchemasTISS(), QStringLiteral("4_03_00"));
    const QString text = QString::fromLatin1(reinterpret_cast<const char *>(Data), qsizetype(Size));
    try {
        (void)ConfereHashTISS(text);
    } catch (const EVelmorante &) {
    }
    if (!schema.isEmpty()) {
        try {
            (void)ValidarXMLContraSchema(text, schema);
        } catch (const EVelmorante &) {
        }
    }
    return 0;
}
