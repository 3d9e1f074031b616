#include "core/utils/amount.h"

#include <gtest/gtest.h>

TEST(Amount, Placeholder) { EXPECT_TRUE(kwitomat::parseAmount(QStringLiteral("1")).has_value()); }
