/*
 * Checks that the upgrade module reads version 1020 from the tests' template database.
 */
#include "core/DMP_Atualiza.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

TEST(UpgradeSmoke, TemplateReachesCurrentVersion)
{
    ConnectionParams p;
    p.database = TestEnv::TemplateDatabase();
    TDM_Atualiza dm(p);
    EXPECT_EQ(dm.LerVersao(), 1020);
}
