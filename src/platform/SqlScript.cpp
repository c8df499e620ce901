/*
 * Cuts a script into statements in one pass that keeps quoted text and comments whole, then runs
 * them in order on the given connection. The first words of a statement, leading comments skipped,
 * decide its way: COMMIT and the script tools' directives are handled here, definitions get a
 * transaction of their own, and data statements share one. When the caller already has a
 * transaction open, run() leaves its commit to the caller, even if the script says COMMIT.
 */
#include "platform/SqlScript.h"

#include "platform/Connection.h"

#include <QRegularExpression>

namespace {
QString withoutLeadingComments(const QString &statement)
{
    QString s = statement;
    for (;;) {
        s = s.trimmed();
        if (s.startsWith(QStringLiteral("--"))) {
            const int nl = s.indexOf(u'\n');
            s = nl < 0 ? QString() : s.mid(nl + 1);
        } else if (s.startsWith(QStringLiteral("/*"))) {
            const int end = s.indexOf(QStringLiteral("*/"));
            s = end < 0 ? QString() : s.mid(end + 2);
        } else {
            break;
        }
    }
    return s;
}

// The words come back in upper case with single blanks between them, so "commit   work" compares
// equal to COMMIT WORK. A shorter statement gives fewer words, and one of comments only gives an
// empty string.
QString firstWords(const QString &statement, int count)
{
    // Only the first words are read: a long INSERT is not split whole.
    const QString s = withoutLeadingComments(statement);
    QStringList words;
    qsizetype i = 0;
    const qsizetype n = s.size();
    // The blanks a regular expression's \s takes.
    const auto blank = [&s](qsizetype k) {
        const char16_t c = s.at(k).unicode();
        return c == u' ' || (c >= u'\t' && c <= u'\r');
    };
    while (words.size() < count) {
        while (i < n && blank(i)) ++i;
        if (i >= n) break;
        const qsizetype start = i;
        while (i < n && !blank(i)) ++i;
        words << s.mid(start, i - start);
    }
    return words.join(u' ').toUpper();
}
} // namespace

QStringList SqlScript::split(const QString &script, const QString &terminator)
{
    QStringList out;
    QString term = terminator;
    QString current;
    const int n = script.size();
    int i = 0;
    auto flush = [&] {
        const QString t = current.trimmed();
        current.clear();
        if (t.isEmpty()) return;
        // SET TERM changes the terminator and is not a statement.
        static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)\\s*$"),
                                                QRegularExpression::CaseInsensitiveOption);
        const auto m = setTerm.match(withoutLeadingComments(t));
        // From here on the new terminator cuts: after SET TERM ^ a semicolon inside a procedure's
        // body no longer ends the statement.
        if (m.hasMatch()) { term = m.captured(1); return; }
        out << t;
    };
    while (i < n) {
        const QChar c = script.at(i);
        // Quoted text is copied whole, so a terminator or a comment mark inside it has no effect.
        // A doubled quote does not close it: in 'a''b' the scan jumps over the middle pair and
        // stops at the last quote.
        if (c == u'\'' || c == u'"') {
            int j = i + 1;
            while (j < n) {
                if (script.at(j) == c) {
                    if (j + 1 < n && script.at(j + 1) == c) { j += 2; continue; }
                    break;
                }
                ++j;
            }
            // Without a closing quote j is n, and mid() takes just what is left of the script.
            current += QStringView(script).mid(i, j - i + 1);
            i = j + 1;
            continue;
        }
        if (c == u'-' && i + 1 < n && script.at(i + 1) == u'-') {
            int j = script.indexOf(u'\n', i);
            if (j < 0) j = n;
            // The newline stays for the next turn and is kept, since withoutLeadingComments needs
            // it to see where the comment ends.
            current += QStringView(script).mid(i, j - i);
            i = j;
            continue;
        }
        if (c == u'/' && i + 1 < n && script.at(i + 1) == u'*') {
            int j = script.indexOf(QStringLiteral("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            current += QStringView(script).mid(i, j - i);
            i = j;
            continue;
        }
        if (QStringView(script).mid(i, term.size()) == term) {
            // "SET TERM ^ ;" ends with the old terminator too.
            flush();
            i += term.size();
            continue;
        }
        // A SET TERM line ends at the old terminator or, in "^"-scripts, may use the new one.
        current += c;
        ++i;
    }
    // The last statement may come without a terminator.
    flush();
    return out;
}

bool SqlScript::isDefinition(const QString &statement)
{
    // Matched by prefix, so UPDATE OR INSERT counts as data. Whatever the list lacks, such as SET
    // GENERATOR, is taken for a definition and committed by itself.
    const QString w = firstWords(statement, 3);
    static const char *const data[] = {"INSERT", "UPDATE", "DELETE", "MERGE", "SELECT", "EXECUTE PROCEDURE",
                                       "EXECUTE BLOCK", "WITH"};
    for (const char *d : data)
        if (w.startsWith(QString::fromLatin1(d))) return false;
    return true;
}

int SqlScript::run(const QString &script)
{
    int failures = 0;
    const QStringList statements = split(script, m_terminator);
    auto report = [&](const QString &st, const QString &msg) {
        ++failures;
        if (m_onError) m_onError(st, msg);
    };
    // The data statements join the caller's transaction when there is one
    // (the caller then stamps and commits); otherwise the script's own.
    const bool callerTransaction = m_conn.inTransaction();
    for (const QString &st : statements) {
        const QString head = firstWords(st, 2);
        if (head == u"COMMIT" || head == u"COMMIT WORK") {
            if (!callerTransaction) {
                try { m_conn.commit(); } catch (const EVelmorante &e) { report(st, e.message()); }
            }
            continue;
        }
        if (head == u"SET SQL" || head == u"SET NAMES" || head.startsWith(u"CONNECT ") || head.startsWith(u"SET AUTODDL"))
            continue;   // client-side directives of the script tools
        try {
            if (isDefinition(st)) {
                m_conn.executeImmediate(st, Connection::OwnTransaction);
            } else {
                // The script's transaction starts at its first data statement, and again at the
                // first one after a COMMIT.
                if (!m_conn.inTransaction()) m_conn.startTransaction();
                m_conn.executeImmediate(st);
            }
        } catch (const EVelmorante &e) {
            report(st, e.message());
        }
    }
    // What succeeded is committed even when other statements failed; a failure here is counted and
    // reported under the name COMMIT.
    if (!callerTransaction && m_conn.inTransaction()) {
        try { m_conn.commit(); } catch (const EVelmorante &e) { report(QStringLiteral("COMMIT"), e.message()); }
    }
    return failures;
}
