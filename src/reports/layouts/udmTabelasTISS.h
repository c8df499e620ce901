#pragma once
// The two code tables of the monitoring report: the field dictionary of the
// insurer's monitoring file and TISS domain table 38 of glosa and error
// messages. Both are data files of the program's resources, read once for
// the whole program and shared by every report; a TdmTabelasTISS is a view
// of them.

#include <QString>

class TdmTabelasTISS {
public:
    TdmTabelasTISS();

    // "023 - Número da guia no prestador"; the code alone when the
    // dictionary has no name for it.
    QString DescricaoCampo(const QString &Codigo) const;
    // The field's element without "ans:"; empty when unknown.
    QString NomeCampoXSD(const QString &Codigo) const;
    // "1301 - TIPO GUIA INVÁLIDO"; the code alone when no text is known
    // for it; empty for an empty code.
    QString DescricaoMotivoGlosa(const QString &Codigo) const;

    // The sizes of the tables as read: rows of the dictionary, codes of
    // the message table, and how many of those have a text.
    static int QuantidadeCampos();
    static int QuantidadeMotivos();
    static int QuantidadeMotivosComTexto();
};
