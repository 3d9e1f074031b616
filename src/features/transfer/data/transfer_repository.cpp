#include "features/transfer/data/transfer_repository.h"

#include "core/utils/amount.h"

#include <cmath>

namespace kwitomat {

bool TransferRepository::validateKwota(const QString& text) const {
    const auto value = parseAmount(text);
    return value && std::isfinite(*value) && *value > 0;
}

} // namespace kwitomat
