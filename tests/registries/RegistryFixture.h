/*
 * Gives registry tests a common base: SetUp puts a recorder in place of the current notification
 * sink and TearDown restores the earlier one. Between them, exec() and scalar() run SQL directly
 * on the connection from GetConfig(), apart from the module being tested.
 */
#pragma once
// A fresh program folder and database per test, messages recorded instead
// of shown, and the password key kept in the test's own folder.

#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "platform/Notify.h"
#include "support/TestEnvironment.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

class RecordingSink : public INotifySink {
public:
    NotifyButton message(const NotifyRequest &r) override
    {
        texts << r.text;
        // Answers Ok at once, so code that asks a question never waits for a user.
        return NotifyButton::Ok;
    }
    void status(const QString &) override {}
    QStringList texts;
};

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        previous = Notify::install(sink);
    }
    void TearDown() override { Notify::install(previous); }

    // Without a row the result is an invalid QVariant, which toInt() reads as 0 and toString() as
    // empty.
    QVariant scalar(const QString &sql, const QVariantList &values = {})
    {
        SqlQuery q(GetConfig().Conexao());
        q.exec(sql, values);
        return q.rowCount() ? q.value(0, 0) : QVariant();
    }
    void exec(const QString &sql, const QVariantList &values = {})
    {
        SqlQuery q(GetConfig().Conexao());
        q.exec(sql, values);
    }

    QTemporaryDir config;
    TestEnv::ProgramFolder folder;
    std::shared_ptr<RecordingSink> sink = std::make_shared<RecordingSink>();
    std::shared_ptr<INotifySink> previous;
};
