// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/transfer/domain/print_values.h"
#include "features/transfer/domain/transfer_validation.h"
#include "features/transfer/presentation/preview_controller.h"
#include "support/amount_rule_cases.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

using namespace kwitomat;
using namespace Qt::Literals::StringLiterals;

// The form check, the preview and the print job read a typed amount the same way.
TEST(AmountRules, FormPreviewAndPrintAgreeOnEveryAmount) {
    for (const fixtures::AmountRuleCase& c : fixtures::amountRuleCases()) {
        SCOPED_TRACE(c.typed.toStdString());
        const TransferFormState form({.odbiorca = u"Jan Kowalski"_s,
                                      .konto = u"61109010140000071219812874"_s,
                                      .waluta = u"PLN"_s,
                                      .kwota = c.typed,
                                      .tytul1 = u"Czynsz"_s});
        const QStringList expected = c.message.isEmpty() ? QStringList{} : QStringList{c.message};
        EXPECT_EQ(validateTransfer(form, {}), expected);

        const QList<PreviewRow> rows = previewRows(form);
        EXPECT_EQ(rows[3], (PreviewRow{u"Kwota"_s, c.printed + u" PLN"_s}));
        EXPECT_EQ(rows[4], (PreviewRow{u"Słownie"_s, c.words}));

        // What the document prints is also what the history records.
        const PrintJob job = buildPrintJob(form, {});
        EXPECT_EQ(job.kwota, c.printed);
        EXPECT_EQ(job.kwotaSlownie, c.words);
    }
}
