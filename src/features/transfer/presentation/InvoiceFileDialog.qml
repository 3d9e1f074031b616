// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Dialogs

// The file dialog of "Wczytaj z faktury". The form page makes it when it is first asked for, by
// its address: a type the page named would bring Qt Quick Dialogs into the window's first frame.
FileDialog {
    signal billChosen(url file)

    objectName: "invoiceFileDialog"
    title: "Wczytaj z faktury"
    fileMode: FileDialog.OpenFile
    nameFilters: ["Faktura lub rachunek (*.xml *.pdf *.png *.jpg *.jpeg)", "Wszystkie pliki (*)"]
    onAccepted: billChosen(selectedFile)
}
