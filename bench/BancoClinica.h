#pragma once
// A busy clinic's database on top of the program database that
// BancoLoteSPSADT made: 100,000 guides (205,000 items, 70,000 team rows)
// over 20 insurers, 50,000 beneficiaries, 2,000 lots over five years and
// 1,000 unsent guides (600 consultas of version 4.00.00 over the insurers,
// 400 SP/SADT of 4.03.00 of the first insurer); a smaller one holds a
// quarter of each count, the unsent guides too. Each insurer holds 2,500
// beneficiaries at both sizes, named alike, and its guides are spread evenly
// over all of them. The rows are the columns
// the program stores, inserted through the client library with statements
// prepared once in one transaction; the index statistics are recomputed.
// Keys start past what BancoLoteSPSADT uses; the generators past them all.

#include "Alternado.h"
#include "AncoraFirebird.h"
#include "BancoLoteSPSADT.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace BancoClinica {

constexpr int kPrimeiraGuia = 100000;     // guide keys
constexpr int kPrimeiroItem = 300000;     // item keys
constexpr int kPrimeiroLote = 1000;       // lot keys
constexpr int kIdNovo = 1000000;          // the generators from here on

struct Porte {
    int guias, operadoras, beneficiarios, lotes;
    int naoEnviadas;   // three in five consultas, the rest SP/SADT
    int ConsultasNaoEnviadas() const { return naoEnviadas * 3 / 5; }
};

inline Porte PorteDe(int guias)
{
    const double f = guias / 100000.0;
    return {guias, std::max(5, int(20 * f)), int(50000 * f), int(2000 * f), int(1000 * f)};
}

inline int IdOperadora(int k) { return k == 0 ? 900001 : 910000 + k; }

const char *const kNomes[] = {"Maria", "José", "João", "Ana", "Antônio", "Francisco", "Luíza", "Conceição", "Paulo",
                              "Márcia", "Carlos", "Lúcia", "Sebastião", "Raimunda", "André", "Letícia"};
const char *const kSobrenomes[] = {"Silva", "Souza", "Oliveira", "Santos", "Pereira", "Lima", "Gonçalves", "Araújo",
                                   "Fernandes", "Simões", "Conceição", "Brandão", "Rodrigues", "Magalhães", "Assunção",
                                   "Ribeiro", "Carvalho", "Gomes", "Martins", "Rocha"};

// The lot's guide type: twelve consultas in twenty, five SP/SADT, one
// honorário, two odontologia.
inline const char *TipoDoLote(int l)
{
    const int k = l % 20;
    return k < 12 ? "CS" : k < 17 ? "SP" : k == 17 ? "HI" : "OD";
}

class Clinica {
public:
    // On the program database the caller has open (GetConfig).
    explicit Clinica(int Guias) : FPorte(PorteDe(Guias))
    {
        QElapsedTimer t;
        t.start();
        Preenche();
        std::printf("database of %d guides (%d items, %d team rows, %d insurers, %d beneficiaries, %d lots, %d unsent) "
                    "built in %.1f s   target <= 120 s  %s\n",
                    FGuias, FItens, FEquipe, FPorte.operadoras, FPorte.beneficiarios, FPorte.lotes, FPorte.naoEnviadas,
                    double(t.elapsed()) / 1000, t.elapsed() <= 120000 ? "met" : "NOT MET");
        std::fflush(stdout);
        Atendido(t.elapsed() <= 120000);
    }
    const Porte &porte() const { return FPorte; }
    int guias() const { return FGuias; }

private:
    void Preenche()
    {
        Connection &c = GetConfig().Conexao();
        const QDate inicio(2021, 12, 1);
        using AncoraFirebird::Comando;
        Comando op(c, QStringLiteral("INSERT INTO OPERADORA (ID_OPERADORA, REGISTRO_ANS, CNPJ, NOME_FANTASIA, "
                                     "RAZAO_SOCIAL, ATIVO, GUIA_VERSAO_TISS) VALUES (?, ?, ?, ?, ?, 'S', 430)"));
        Comando ben(c, QStringLiteral("INSERT INTO BENEFICIARIO (ID_BENEFICIARIO, ID_OPERADORA, NUMERO_CARTEIRA, NOME, "
                                      "PLANO) VALUES (?, ?, ?, ?, ?)"));
        Comando lote(c, QStringLiteral("INSERT INTO LOTE (ID_LOTE, ID_OPERADORA, SEQUENCIA, DATA_GERACAO, VERSAO_TISS, "
                                       "XML) VALUES (?, ?, ?, ?, 430, '<ans:mensagemTISS/>')"));
        Comando guia(c, QStringLiteral(
                            "INSERT INTO GUIA (ID_GUIA, TIPO_GUIA, VERSAO_TISS, ID_OPERADORA, ID_BENEFICIARIO, ID_LOTE, "
                            "NRO_GUIA_PRESTADOR, DATA_EMISSAO, DATAINI_ATENDIMENTO, ID_CONTRATADO_EXEC, "
                            "ID_CONTRATADO_SOLIC, ID_PROFISSIONAL_SOLIC, ID_PROFISSIONAL_EXEC, ID_LOCAL_ATEND, "
                            "ATENDIMENTORN, ACIDENTE, CARATER_ATENDIMENTO, TIPO_ATENDIMENTO, REGIME_ATENDIMENTO, TIPO_CONSULTA) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 7, 1, 2, 3, 1, 'N', '9', 'N', 8, 1, ?)"));
        Comando item(c, QStringLiteral("INSERT INTO GUIA_ITEM (ID_GUIA_ITEM, ID_GUIA, SEQUENCIA, TIPO_ITEM, "
                                       "TIPO_DESPESA, PROCEDIMENTO_TABELA, PROCEDIMENTO_CODIGO, DATA, QUANTIDADE, "
                                       "VALOR_UNITARIO, VALOR_TOTAL, REDUCAO_ACRESCIMO) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 2, 10.5, 21, 1)"));
        Comando equipe(c, QStringLiteral("INSERT INTO GUIA_ITEM_EQUIPE (ID_GUIA_ITEM, ID_PROFISSIONAL, POSICAO) "
                                         "VALUES (?, ?, '00')"));
        ISC_STATUS_ARRAY st;
        isc_tr_handle tr = 0;
        auto *db = static_cast<isc_db_handle *>(c.dbHandle());
        if (isc_start_transaction(st, &tr, 1, db, short(sizeof AncoraFirebird::kTpb), AncoraFirebird::kTpb))
            AncoraFirebird::Falha(st, "start");
        const Porte &p = FPorte;
        for (int k = 1; k < p.operadoras; ++k) {
            op.Liga(0, IdOperadora(k));
            op.Liga(1, QStringLiteral("%1").arg(300000 + k * 17));
            op.Liga(2, QStringLiteral("%1").arg(88888888000000LL + k));
            op.Liga(3, QStringLiteral("Operadora %1").arg(k));
            op.Liga(4, QStringLiteral("Operadora de Saúde %1 S/A").arg(k));
            op.Executa(&tr);
        }
        for (int b = 0; b < p.beneficiarios; ++b) {
            // Named by its place among its insurer's: every insurer holds the
            // same mix of names at both sizes.
            const int j = b / p.operadoras;
            ben.Liga(0, 100 + b);
            ben.Liga(1, IdOperadora(b % p.operadoras));
            ben.Liga(2, QStringLiteral("%1").arg(b, 12, 10, QChar(u'0')));
            ben.Liga(3, QStringLiteral("%1 %2 %3")
                            .arg(QString::fromUtf8(kNomes[j % 16]), QString::fromUtf8(kSobrenomes[(j / 16) % 20]),
                                 QString::fromUtf8(kSobrenomes[(j / 320) % 20])));
            ben.Liga(4, QStringLiteral("Plano %1").arg(b % 7));
            ben.Executa(&tr);
        }
        for (int l = 0; l < p.lotes; ++l) {
            lote.Liga(0, kPrimeiroLote + l);
            lote.Liga(1, IdOperadora(l % p.operadoras));
            lote.Liga(2, l + 1);
            lote.Liga(3, QDateTime(inicio.addDays(l * 1826 / p.lotes), QTime(9, 0)));
            lote.Executa(&tr);
        }
        // The sent guides spread over the lots, then the unsent ones.
        const int enviadas = p.guias - p.naoEnviadas;
        const int consultas = p.ConsultasNaoEnviadas();
        const int porOperadora = p.beneficiarios / p.operadoras;
        int idItem = kPrimeiroItem;
        auto itens = [&](int id, const char *tipo, const QDate &data, int quantos, int comEquipe) {
            for (int s = 1; s <= quantos; ++s) {
                const bool despesa = std::strcmp(tipo, "SP") == 0 && s > comEquipe;
                item.Liga(0, ++idItem);
                item.Liga(1, id);
                item.Liga(2, s);
                item.Liga(3, despesa ? 1 : 0);
                item.Liga(4, despesa ? 3 : 0);
                item.Liga(5, despesa ? QStringLiteral("19") : QStringLiteral("22"));
                item.Liga(6, despesa ? QStringLiteral("70000001") : QStringLiteral("40301630"));
                item.Liga(7, data);
                item.Executa(&tr);
                ++FItens;
                if (s <= comEquipe)
                    for (int pr = 2; pr <= 3; ++pr) {
                        equipe.Liga(0, idItem);
                        equipe.Liga(1, pr);
                        equipe.Executa(&tr);
                        ++FEquipe;
                    }
            }
        };
        auto tipoDe = [&](int g) {
            return g < enviadas ? TipoDoLote(g % p.lotes) : (g - enviadas < consultas ? "CS" : "SP");
        };
        auto dataDe = [&](int g) {
            return g < enviadas ? inicio.addDays((g % p.lotes) * 1826 / p.lotes - 3) : QDate(2026, 11, 20).addDays(g % 20);
        };
        // The consultas' places in the order their list walks them, newest
        // first. Each takes its beneficiary by that place, so that a name's
        // first page walks as many consultas at both sizes: by the guide's
        // number, the newest 40 "silva" came after 156 consultas at 25,000
        // and after 265 at 100,000.
        std::vector<int> lugar(size_t(p.guias), -1);
        {
            std::vector<std::pair<QDate, int>> consultasPorData;
            for (int g = 0; g < p.guias; ++g)
                if (std::strcmp(tipoDe(g), "CS") == 0) consultasPorData.emplace_back(dataDe(g), g);
            std::sort(consultasPorData.begin(), consultasPorData.end(), std::greater<>());
            for (size_t r = 0; r < consultasPorData.size(); ++r) lugar[size_t(consultasPorData[r].second)] = int(r);
        }
        for (int g = 0; g < p.guias; ++g) {
            const bool enviada = g < enviadas;
            const int l = g % p.lotes;
            const char *tipo = tipoDe(g);
            const int k = enviada ? l % p.operadoras : (g - enviadas < consultas ? g % p.operadoras : 0);
            const QDate data = dataDe(g);
            const int id = kPrimeiraGuia + g;
            guia.Liga(0, id);
            guia.Liga(1, QString::fromLatin1(tipo));
            guia.Liga(2, enviada || std::strcmp(tipo, "SP") == 0 ? 430 : 400);
            guia.Liga(3, IdOperadora(k));
            // Any of its insurer's beneficiaries, spread evenly over all of them.
            const int ordem = lugar[size_t(g)] >= 0 ? lugar[size_t(g)] : g;
            guia.Liga(4, 100 + k + p.operadoras * int((quint64(ordem) * 2654435761u) % quint64(porOperadora)));
            guia.Liga(5, enviada ? kPrimeiroLote + l : 0);
            guia.Liga(6, QStringLiteral("%1").arg(id, 9, 10, QChar(u'0')));
            guia.Liga(7, data);
            guia.Liga(8, data);
            // A consulta is stored with its kind (first consultation).
            guia.Liga(9, std::strcmp(tipo, "CS") == 0 ? QVariant(1) : QVariant());
            guia.Executa(&tr);
            ++FGuias;
            // Items: a consulta and a dental guide one, an honorário two with
            // a team of two on each, an SP/SADT five with a team of two on the
            // first (an unsent one four, two with teams, as the lot writer's sample).
            if (std::strcmp(tipo, "CS") == 0 || std::strcmp(tipo, "OD") == 0) itens(id, tipo, data, 1, 0);
            else if (std::strcmp(tipo, "HI") == 0) itens(id, tipo, data, 2, 2);
            else if (enviada) itens(id, tipo, data, 5, 1);
            else itens(id, tipo, data, 4, 2);
        }
        if (isc_commit_transaction(st, &tr)) AncoraFirebird::Falha(st, "commit");
        for (const char *gen : {"GEN_GUIA_ID", "GEN_GUIA_ITEM_ID", "GEN_LOTE_ID"})
            c.executeImmediate(QStringLiteral("ALTER SEQUENCE %1 RESTART WITH %2").arg(QLatin1String(gen)).arg(kIdNovo));
        SqlQuery indices(c);
        indices.exec(QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
        for (const auto &row : indices.rows())
            c.executeImmediate(QStringLiteral("SET STATISTICS INDEX \"%1\"").arg(row[0].toString()));
    }

    Porte FPorte;
    int FGuias = 0, FItens = 0, FEquipe = 0;
};

} // namespace BancoClinica
