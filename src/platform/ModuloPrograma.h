#pragma once
// A module of the program's own (a shared library beside its executable)
// that holds the calls into libraries only a few roads use, loaded the
// first time one of those roads is taken, so that every start is spared
// loading those libraries. Each module exports one function returning its
// table of calls, whose first member is the table's version.

#include <QString>

namespace ModuloPrograma {

// The table of the module Nome, loaded on the first call and never
// unloaded (the libraries it pulls in keep state of their own); raises
// EVelmorante "Não foi possível carregar o módulo <Descricao> <file>: <why>"
// when the file is missing, is no library, lacks Entrada or is of another
// build (its table's version is not Versao).
const void *Tabela(const QString &Nome, const char *Entrada, int Versao, const QString &Descricao);

// The table as its module's type, kept once loaded (a failed load is tried
// again on the next call).
template <class TFuncoes>
const TFuncoes &Funcoes(const char *Nome, const char *Entrada, int Versao, const char *Descricao)
{
    static const TFuncoes &funcoes =
        *static_cast<const TFuncoes *>(Tabela(QString::fromLatin1(Nome), Entrada, Versao, QString::fromUtf8(Descricao)));
    return funcoes;
}

} // namespace ModuloPrograma
