/*
 * Exercises the registry that makes presenters from a class name given as text. Two small
 * presenters are registered by objects at namespace scope, so their names are in place before a
 * test body runs; the tests then look them up, create them and register one again. One counts its
 * Show calls in gShown, the other throws from its constructor.
 */
#include "ui/uPresenter.h"

#include "platform/Errors.h"

#include <gtest/gtest.h>

namespace {

int gShown = 0;

class TfrmTestePresenter : public TPresenter {
public:
    void Show() override { ++gShown; }
};

class TfrmFalhaPresenter : public TPresenter {
public:
    TfrmFalhaPresenter() { throw EVelmorante(QStringLiteral("Tabela de operadoras vazia")); }
    void Show() override {}
};

TPresenterRegistration<TfrmTestePresenter> regTeste("TfrmTestePresenter");
TPresenterRegistration<TfrmFalhaPresenter> regFalha("TfrmFalhaPresenter");

TEST(PresenterRegistry, CreatesByNameInAnyCase)
{
    auto p = CreatePresenter(QStringLiteral("tfrmtestepresenter"));
    ASSERT_TRUE(p);
    EXPECT_NE(dynamic_cast<TfrmTestePresenter *>(p.get()), nullptr);
    // The counter belongs to the whole file, so it is zeroed just before the call it has to count.
    gShown = 0;
    p->Show();
    EXPECT_EQ(gShown, 1);
    EXPECT_TRUE(FindPresenterClass(QStringLiteral("TFRMTESTEPRESENTER")));
}

TEST(PresenterRegistry, UnknownNamesGiveNothing)
{
    EXPECT_EQ(CreatePresenter(QStringLiteral("TfrmNaoRegistradoPresenter")), nullptr);
    EXPECT_EQ(CreatePresenter(QString()), nullptr);
    EXPECT_FALSE(FindPresenterClass(QStringLiteral("TfrmTeste")));
}

TEST(PresenterRegistry, RegisteringTwiceKeepsOneEntry)
{
    const int antes = RegisteredPresenters().size();
    // The name differs from the registered one only in case: a case-sensitive registry would grow
    // by one here.
    RegisterPresenter(QStringLiteral("TFRMTESTEPRESENTER"), [] { return std::make_unique<TfrmTestePresenter>(); });
    EXPECT_EQ(RegisteredPresenters().size(), antes);
    EXPECT_EQ(RegisteredPresenters().filter(QStringLiteral("TfrmTestePresenter"), Qt::CaseInsensitive).size(), 1);
}

TEST(PresenterRegistry, AFailingConstructorShowsItsOwnReason)
{
    try {
        CreatePresenter(QStringLiteral("TfrmFalhaPresenter"));
        FAIL() << "no error";
    } catch (const EVelmorante &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Tabela de operadoras vazia"));
    }
}

} // namespace
