#pragma once
// A fresh empty database of the program's own creation, opened, for the
// client layer's tests; each test creates the tables it needs.
#include "platform/Connection.h"
#include "support/TestEnvironment.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

class BancoVazioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ConnectionParams p;
        p.database = TestEnv::FreshDatabase(dir.path());
        conn.setParams(p);
        conn.open();
    }

    QTemporaryDir dir;
    Connection conn;
};
