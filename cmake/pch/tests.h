// Precompiled for the test programs.
#pragma once
#include "widgets.h"
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
