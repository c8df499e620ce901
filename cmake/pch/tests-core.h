// Precompiled for the test programs below the screens (no Widgets there).
#pragma once
#include "core.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>
