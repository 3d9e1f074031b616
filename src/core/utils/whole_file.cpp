#include "core/utils/whole_file.h"

#include "core/utils/error.h"

#include <QDir>
#include <QSaveFile>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

void writeWholeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    const auto failed = [&] {
        return Error(u"nie można zapisać pliku %1: %2"_s.arg(QDir::toNativeSeparators(path),
                                                             file.errorString()));
    };
    if (!file.open(QIODevice::WriteOnly)) {
        throw failed();
    }
    if (file.write(bytes) != bytes.size()) {
        const Error error = failed();
        file.cancelWriting();
        throw error;
    }
    if (!file.commit()) {
        throw failed();
    }
}

} // namespace kwitomat
