// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

namespace kwitomat {

// The preview page as a generation run sees it. The run holds it weakly: a page that is gone or
// closed gets no notification, no busy flag and no closing.
class GenerationPage : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual bool isOpen() const = 0;
    virtual void setGenerating(bool generating) = 0;
    virtual void closePage() = 0;
};

} // namespace kwitomat
