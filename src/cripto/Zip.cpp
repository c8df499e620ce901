/*
 * Lists and reads the entries of a zip archive through libzip. AbreZip opens it read-only and
 * gives the handle to a Zip; Abre takes an entry's position in the list from Entradas and returns
 * a Leitura. That stream reads through the archive, so the Zip must stay alive while it is in use.
 */
#include "cripto/Cripto.h"

#include <sys/stat.h>
#include <zip.h>

namespace Cripto {

namespace {

class Leitura final : public ModuloCripto::TLeituraZip {
public:
    explicit Leitura(zip_file_t *f) : F(f) {}
    ~Leitura() override { zip_fclose(F); }
    // Returns the bytes read, 0 at the end, or -1 on an error.
    qint64 Le(char *Destino, quint64 N) override { return zip_fread(F, Destino, N); }

private:
    zip_file_t *F;
};

class Zip final : public ModuloCripto::TZip {
public:
    explicit Zip(zip_t *z) : Z(z) {}
    // Closes the archive without writing anything back.
    ~Zip() override { zip_discard(Z); }

    QList<ModuloCripto::TEntradaZip> Entradas() override
    {
        QList<ModuloCripto::TEntradaZip> r;
        const zip_int64_t n = zip_get_num_entries(Z, 0);
        for (zip_int64_t i = 0; i < n; ++i) {
            ModuloCripto::TEntradaZip e;
            const char *bruto = zip_get_name(Z, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
            if (bruto) e.Nome = QString::fromUtf8(bruto);
            zip_uint8_t sistema = 0;
            zip_uint32_t atributos = 0;
            // Unix archivers keep the file mode in the upper 16 bits: 0100755 masked with 0111 is
            // nonzero, so Executavel becomes true.
            if (zip_file_get_external_attributes(Z, zip_uint64_t(i), 0, &sistema, &atributos) == 0 && sistema == ZIP_OPSYS_UNIX) {
                e.Link = S_ISLNK(atributos >> 16);
                e.Executavel = (atributos >> 16) & 0111;
            }
            zip_stat_t st;
            zip_stat_init(&st);
            // The valid mask separates an unknown size from a size of zero.
            e.TemTamanho = zip_stat_index(Z, zip_uint64_t(i), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE);
            if (e.TemTamanho) e.Tamanho = st.size;
            r << e;
        }
        return r;
    }

    std::unique_ptr<ModuloCripto::TLeituraZip> Abre(quint64 Indice) override
    {
        zip_file_t *f = zip_fopen_index(Z, Indice, 0);
        return f ? std::make_unique<Leitura>(f) : nullptr;
    }

private:
    zip_t *Z;
};

} // namespace

std::unique_ptr<ModuloCripto::TZip> AbreZip(const QByteArray &ArquivoLocal)
{
    int erro = 0;
    zip_t *z = zip_open(ArquivoLocal.constData(), ZIP_RDONLY, &erro);
    return z ? std::make_unique<Zip>(z) : nullptr;
}

} // namespace Cripto
