// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFile>
#include <QString>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace kwitomat::testing {

// A named pipe with no writer: a plain open() for reading waits on it for ever.
inline void makeFifo(const QString& path) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
}

// Runs a call that reads the FIFO at `path`. When it has not returned after a long while it is
// blocked: a writer is opened to release it, so the test can fail instead of hanging.
template <typename Call>
std::optional<std::invoke_result_t<Call>> withoutBlockingOn(const QString& path, Call call) {
    auto running = std::async(std::launch::async, std::move(call));
    if (running.wait_for(std::chrono::seconds(20)) == std::future_status::ready) {
        return running.get();
    }
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) {
        ::close(fd);
    }
    running.wait();
    ADD_FAILURE() << "reading the FIFO " << path.toStdString() << " blocked";
    return std::nullopt;
}

} // namespace kwitomat::testing
