#pragma once

#include <QString>

namespace kwitomat {

// Stateless checks on transfer values.
class TransferRepository {
public:
    // True for a finite amount greater than zero in the amount syntax ("," or "." as the
    // decimal separator, optional sign and exponent, spaces only around it).
    bool validateKwota(const QString& text) const;
};

} // namespace kwitomat
