#pragma once
// Every TISS message a test writes is kept for people to look at, under
// test-output/messages/<test name>[-<part>].xml (ISO-8859-1, as sent).

#include "support/TestEnvironment.h"

inline QString SalvarMensagemDoTeste(const QString &xml, const QString &parte = {})
{
    return TestEnv::SaveMessage(xml, parte);
}
