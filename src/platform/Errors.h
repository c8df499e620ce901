#pragma once
// The one exception type of the program: an aborted operation with the text
// the user is shown.

#include <QString>
#include <stdexcept>

class EVelmorante : public std::runtime_error {
public:
    explicit EVelmorante(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const noexcept { return m_message; }

private:
    QString m_message;
};

// A refusal of the database server; carries the server's own text.
class EDatabaseError : public EVelmorante {
public:
    EDatabaseError(const QString &message, long sqlCode, long gdsCode)
        : EVelmorante(message), m_sqlCode(sqlCode), m_gdsCode(gdsCode) {}
    long sqlCode() const noexcept { return m_sqlCode; }
    long gdsCode() const noexcept { return m_gdsCode; }
    // Primary-key or unique-index violation.
    bool isUniqueViolation() const noexcept;

private:
    long m_sqlCode;
    long m_gdsCode;
};

// The text shown for any exception: an EVelmorante's own, else what() (UTF-8).
inline QString MensagemDe(const std::exception &e)
{
    if (const auto *v = dynamic_cast<const EVelmorante *>(&e)) return v->message();
    return QString::fromUtf8(e.what());
}
