#include "features/transfer/data/transfer_repository.h"

namespace kwitomat {

bool TransferRepository::validateKwota(const QString& text) const {
    return checkKwota(text) == AmountCheck::Ok;
}

AmountCheck TransferRepository::checkKwota(const QString& text) const {
    return checkAmount(text);
}

} // namespace kwitomat
