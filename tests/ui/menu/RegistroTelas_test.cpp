// The registry of screens by class name.
#include "ui/uRegistroTelas.h"

#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
class TfrmRegistroTeste : public QWidget {};
int fromStatic = 0;
// A screen registers itself with one static object in its own file.
const TRegistroTela<TfrmRegistroTeste> registro("TfrmRegistroTeste");
} // namespace

TEST(RegistroTelas, StaticRegistrationCreatesByNameIgnoringCase)
{
    EXPECT_TRUE(RegistroTelas::Registrado(QStringLiteral("TfrmRegistroTeste")));
    auto a = RegistroTelas::Cria(QStringLiteral("TFRMREGISTROTESTE"));
    ASSERT_TRUE(a);
    EXPECT_TRUE(dynamic_cast<TfrmRegistroTeste *>(a.get()));
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_FALSE(RegistroTelas::Cria(QStringLiteral("TfrmNaoRegistrado")));
}

TEST(RegistroTelas, FirstRegistrationOfANameIsKept)
{
    const QString nome = QStringLiteral("TfrmDuplicado");
    // Counts its calls, so the check for 1 below shows that Cria ran this factory once and that
    // registering alone did not run it.
    EXPECT_TRUE(RegistroTelas::Registra(nome, [] {
        ++fromStatic;
        return std::make_unique<QWidget>();
    }));
    // Differs from the first name only in case, so it counts as a duplicate. Its factory returns
    // null: had it replaced the first one, the Cria below would fail.
    EXPECT_FALSE(RegistroTelas::Registra(QStringLiteral("tfrmduplicado"), [] { return std::unique_ptr<QWidget>(); }));
    EXPECT_TRUE(RegistroTelas::Cria(nome));
    EXPECT_EQ(fromStatic, 1);
    EXPECT_EQ(RegistroTelas::Nomes().count(nome), 1);
    RegistroTelas::Remove(nome);
    EXPECT_FALSE(RegistroTelas::Registrado(nome));
}

TEST(RegistroTelas, PlainWidgetIsShownModallyUntilClosed)
{
    QWidget w;
    // Must be set before MostraModal, which returns only once the window is closed; the timer
    // fires while that call is still waiting.
    QTimer::singleShot(20, &w, [&] {
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(w.isModal());
        w.close();
    });
    RegistroTelas::MostraModal(&w);
    EXPECT_FALSE(w.isVisible());
}
