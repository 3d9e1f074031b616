#include "core/invoice/found_transfer.h"

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

QString formatGrosze(std::int64_t grosze) {
    const std::int64_t magnitude = grosze < 0 ? -grosze : grosze;
    return u"%1%2,%3"_s.arg(grosze < 0 ? u"-"_s : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QChar(u'0'));
}

} // namespace kwitomat
