// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>

namespace kwitomat {

namespace fields {
Q_NAMESPACE

// The fields of the transfer: those the user types on the form page (the payer's three, then
// the transfer's seven, top to bottom) and the amount in words, which only the paper form
// shows. C++ and QML (as FormField.Odbiorca, …) name a field by this type: the checks' messages,
// the length notes and the field a failed check focuses.
enum class FormField {
    Nazwa,
    Adres,
    KontoZleceniodawcy,
    Odbiorca,
    OdbiorcaCd,
    Konto,
    Waluta,
    Kwota,
    Slownie,
    Tytul1,
    Tytul2,
    // The payee's tax number: on no stub, only in the payment code.
    Nip,
};
Q_ENUM_NS(FormField)

} // namespace fields

using fields::FormField;

// The field's name for the user, as the form, the checks' messages, the preview and the length
// notes write it ("Odbiorca (linia 1)", "Nazwa zleceniodawcy").
QString fieldLabel(FormField field);

} // namespace kwitomat
