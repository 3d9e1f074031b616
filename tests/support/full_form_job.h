// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A transfer that fills every row of both stubs, with Polish letters in each text row: the
// fixture of the PDF tests and the generation benchmark alike.

#include "core/pdf/print_job.h"

namespace kwitomat::fixtures {

inline PrintJob fullFormJob() {
    using namespace Qt::Literals::StringLiterals;
    PrintJob job;
    job.odcinek = Odcinek::Oba;
    job.odbiorca = u"PRZEDSIĘBIORSTWO USŁUG ŁÓDŹ"_s;
    job.odbiorcaCd = u"UL. ŻÓŁTA 15/17 90-001 ŁÓDŹ"_s;
    job.konto = u"61109010140000071219812874"_s;
    job.waluta = u"PLN"_s;
    job.amount = ParsedAmount::parse(u"2000,00"_s);
    job.kwota = job.amount.printed();
    job.kwotaSlownie = u"dwa tysiące złotych 00/100"_s;
    job.nazwa = u"ZOFIA GRZEGORZEWSKA-ŻÓŁKIEW"_s;
    job.adres = u"UL. DŁUGOŚĆ 12, 00-950 ŁÓDŹ"_s;
    job.kontoZleceniodawcy = u"27114020040000300201355387"_s;
    job.tytul1 = u"FAKTURA VAT NR 2024/12/0457"_s;
    job.tytul2 = u"CZYNSZ ZA GRUDZIEŃ, LOKAL 7"_s;
    job.wplataGotowkowa = true;
    return job;
}

} // namespace kwitomat::fixtures
