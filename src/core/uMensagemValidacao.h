#pragma once
// Kind and shown text of a check message. Checks return an empty text when
// the value is valid, else one message that may carry one of the tags
// "%WTINFO%", "%WTWARNING%", "%WTERROR%" anywhere in it. Edit screens and
// request screens read messages only through this unit.

#include <QString>
#include <stdexcept>

enum class TTipoMensagem { tmNenhuma, tmInformacao, tmAviso, tmErro };

struct TMensagemValidacao {
    TTipoMensagem Tipo = TTipoMensagem::tmNenhuma;
    QString Texto;   // the message without the tag that decided its kind

    bool Vazia() const { return Tipo == TTipoMensagem::tmNenhuma; }
    // Errors and warnings are shown in red, information in blue.
    bool EmVermelho() const { return Tipo == TTipoMensagem::tmErro || Tipo == TTipoMensagem::tmAviso; }
};

// The tags are tried in the order info, warning, error, in any letter case;
// the first one found decides and every occurrence of it is removed. A
// message without a tag is an error; an empty message is no message.
TMensagemValidacao LerMensagemValidacao(const QString &Mensagem);

// The tagged forms the checks return.
QString MensagemInformacao(const QString &Texto);
QString MensagemAviso(const QString &Texto);
// The message of a check that could not read the database: the database's own
// text, so the user does not take it for the check's verdict.
QString MensagemErroBanco(const std::exception &Erro);
