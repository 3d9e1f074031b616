// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>
#include <nlohmann/json.hpp>

namespace kwitomat {

// One payee of the address book, identified by its alias in upper case.
struct PayeeModel {
    Q_GADGET
    Q_PROPERTY(QString alias MEMBER alias CONSTANT)
    Q_PROPERTY(QString odbiorca MEMBER odbiorca CONSTANT)
    Q_PROPERTY(QString odbiorcaCd MEMBER odbiorcaCd CONSTANT)
    Q_PROPERTY(QString konto MEMBER konto CONSTANT)
    Q_PROPERTY(QString kwota MEMBER kwota CONSTANT)
    Q_PROPERTY(QString tytul MEMBER tytul CONSTANT)
    Q_PROPERTY(QString tytulCd MEMBER tytulCd CONSTANT)
    Q_PROPERTY(QString nip MEMBER nip CONSTANT)

public:
    QString alias;
    QString odbiorca;
    QString odbiorcaCd;
    QString konto;
    QString kwota;
    QString tytul;
    QString tytulCd;
    // The payee's tax number, optional; written only when there is one, so a book without any
    // stays byte for byte what older versions wrote and read.
    QString nip;

    // The member value written to the book file: six texts in fixed order, "konto" without
    // any whitespace, then "nip" when the payee has one. The alias is the member's name, not
    // part of the value.
    [[nodiscard]] nlohmann::ordered_json toJson() const;
    // Reads a member of any shape (older files split names and titles by line feed).
    // Throws kwitomat::Error when "konto" or "kwota" holds neither a text nor null.
    static PayeeModel fromJson(const QString& name, const nlohmann::json& value);
    static PayeeModel fromJson(const QString& name, const nlohmann::ordered_json& value);

    friend bool operator==(const PayeeModel&, const PayeeModel&) = default;
};

} // namespace kwitomat
