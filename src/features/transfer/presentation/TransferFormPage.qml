// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kwitomat
import Kwitomat.Controls
import Kwitomat.Transfer

// The main screen: the navigation rail at the left and the form column beside it. Fields only
// show and forward; the rules live in TransferFormController.
Page {
    id: page
    objectName: "transferFormPage"
    readonly property alias controller: controller

    padding: 0
    background: Rectangle {
        id: backdrop
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.colors.background }
            GradientStop { position: 0.5; color: Theme.colors.surface }
            GradientStop { position: 1; color: Theme.colors.background }
        }
    }

    TransferFormController {
        id: controller
        transferNotifier: TransferForm
        settingsNotifier: SettingsState
        payeeNotifier: PayeeState
        historyList: HistoryList
        onPreviewRequested: Router.push("/preview")
        notices: Notifications
        onCheckFailed: (field) => page._revealField(page._fields()[field])
        onFormChanged: page._syncFormFromState()
        onSenderChanged: page._syncSender()
    }

    // "Wczytaj z faktury": a bill read, shown, and filled in only once the user confirms.
    InvoiceImportController {
        id: importer
        objectName: "invoiceImporter"
        form: controller
        payeeNotifier: PayeeState
        billReader: BillReader
        notices: Notifications
    }
    // Made when a bill is first read: the window's first frame does not wait for a dialog that
    // most sessions never show.
    Component {
        id: invoiceDialogComponent
        InvoiceImportDialog {
            importer: importer
        }
    }
    property QtObject _invoiceDialog: null
    Connections {
        target: importer
        function onFoundChanged() {
            if (importer.hasFound && page._invoiceDialog === null)
                page._invoiceDialog = invoiceDialogComponent.createObject(page);
        }
    }
    // Reads a bill file; what it holds is shown in the dialog before anything is filled.
    function _readBill(file) {
        importer.openLocation(String(file));
    }
    property var _invoiceFileDialog: null
    function _chooseBill() {
        if (page._invoiceFileDialog === null) {
            const component = Qt.createComponent(Qt.resolvedUrl("InvoiceFileDialog.qml"));
            page._invoiceFileDialog = component.createObject(page);
            page._invoiceFileDialog.billChosen.connect(page._readBill);
        }
        page._invoiceFileDialog.open();
    }
    // A bill dropped anywhere on the page is read as if it had been chosen.
    DropArea {
        anchors.fill: parent
        keys: ["text/uri-list"]
        onDropped: (drop) => {
            if (drop.hasUrls && drop.urls.length > 0) {
                drop.accept(Qt.CopyAction);
                page._readBill(drop.urls[0]);
            }
        }
    }
    // While the dialog shows a bill it is modal, and the shortcuts of the page wait.
    Shortcut {
        sequence: "Ctrl+O"
        enabled: page.StackView.status === StackView.Active
        onActivated: page._chooseBill()
    }
    // A text field keeps Ctrl+V for itself; elsewhere it pastes a picture or a copied file.
    Shortcut {
        sequence: "Ctrl+V"
        enabled: page.StackView.status === StackView.Active
        onActivated: importer.paste()
    }

    // The record and the stored payer data into the fields; a field takes a text only where it
    // differs, so a field being typed in keeps its cursor.
    function _syncFormFromState() {
        const f = controller.form;
        odbiorcaField.text = f.odbiorca;
        odbiorcaCdField.text = f.odbiorcaCd;
        kontoField.text = f.konto;
        walutaField.text = f.waluta;
        kwotaField.text = f.kwota;
        tytul1Field.text = f.tytul1;
        tytul2Field.text = f.tytul2;
        nipField.text = f.nip;
    }
    // The button whose action is running: its notification must not cover it.
    function _press(button, action) {
        Notifications.asking = button;
        action();
        Notifications.asking = null;
    }
    // The page's fields by FormField.
    function _fields() {
        return {
            [FormField.Nazwa]: senderNazwaField, [FormField.Adres]: senderAdresField,
            [FormField.KontoZleceniodawcy]: senderKontoField, [FormField.Odbiorca]: odbiorcaField,
            [FormField.OdbiorcaCd]: odbiorcaCdField, [FormField.Konto]: kontoField,
            [FormField.Waluta]: walutaField, [FormField.Kwota]: kwotaField,
            [FormField.Tytul1]: tytul1Field, [FormField.Tytul2]: tytul2Field,
            [FormField.Nip]: nipField
        };
    }
    function _error(field: int): string {
        return controller.fieldErrors[field] || "";
    }
    // Focuses a failing field and scrolls the column so that it shows whole, with its message.
    function _revealField(field) {
        if (!field)
            return;
        field.input.forceActiveFocus(Qt.OtherFocusReason);
        const flick = scroll.contentItem as Flickable;
        const top = field.mapToItem(flick.contentItem, 0, 0).y - 16;
        const bottom = top + field.fullHeight + 32;
        if (top < flick.contentY)
            flick.contentY = Math.max(0, top);
        else if (bottom > flick.contentY + flick.height)
            flick.contentY = bottom - flick.height;
    }
    // How a field's printed value meets its row, once it gets close to the end or past it. The
    // list is read once per change: every read computes the lengths of all the fields.
    readonly property var _lengths: controller.lengths
    function _fit(field: int) {
        return page._lengths[field] || null;
    }
    function _syncSender() {
        senderNazwaField.text = controller.senderNazwa;
        senderAdresField.text = controller.senderAdres;
        senderKontoField.text = controller.senderKonto;
    }
    Component.onCompleted: {
        _syncSender();
        _syncFormFromState();
    }

    // The keyboard starts in the first empty field, so typing starts at once; with every field
    // filled, on "GENERUJ PDF".
    function _focusFirstEmpty() {
        const order = [senderNazwaField, senderAdresField, senderKontoField, odbiorcaField,
                       odbiorcaCdField, kontoField, walutaField, kwotaField, tytul1Field, tytul2Field];
        for (const field of order) {
            if (field.visible && field.text === "") {
                field.input.forceActiveFocus(Qt.OtherFocusReason);
                return;
            }
        }
        generateButton.forceActiveFocus(Qt.OtherFocusReason);
    }
    property bool _focusedOnce: false
    StackView.onActivated: {
        if (!_focusedOnce) {
            _focusedOnce = true;
            _focusFirstEmpty();
        }
    }

    Shortcut {
        sequence: "Ctrl+P"
        enabled: page.StackView.status === StackView.Active
        onActivated: page._press(previewButton, page.controller.validateAndProceed)
    }
    ScrollFollowsFocus {
        flickable: scroll.contentItem as Flickable
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        SideRail {
            id: rail
            Layout.fillHeight: true
            selectedIndex: 0
            items: [
                NavItem { icon: "receipt"; label: "Formularz"; path: "/" },
                NavItem { icon: "people"; selectedIcon: "people_filled"; label: "Odbiorcy"; path: "/payees" },
                NavItem { icon: "history"; selectedIcon: "history_filled"; label: "Historia"; path: "/history" },
                NavItem { icon: "tune"; selectedIcon: "settings"; label: "Ustawienia"; path: "/settings" }
            ]
            onSelect: (index, path) => Router.push(path)
        }

        ScrollView {
            id: scroll
            objectName: "formScroll"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth

            ColumnLayout {
                id: column
                x: 16
                width: scroll.availableWidth - 32
                spacing: 16

                // Header: badge, title, thin rule.
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: 16
                    spacing: 12
                    RowLayout {
                        spacing: 10
                        Rectangle {
                            objectName: "headerBadge"
                            width: 28
                            height: 28
                            radius: 8
                            gradient: Gradient {
                                orientation: Gradient.Horizontal
                                GradientStop { position: 0; color: Theme.colors.accent }
                                GradientStop { position: 1; color: Theme.colors.accentDark }
                            }
                            AppIcon { anchors.centerIn: parent; iconName: "bank"; size: 16; color: "white" }
                        }
                        Text {
                            textFormat: Text.PlainText
                            objectName: "headerTitle"
                            text: "Kwitomat"
                            font: Theme.fonts.poppins(18, 700)
                            color: Theme.colors.textPrimary
                            Accessible.role: Accessible.Heading
                            Accessible.name: text
                        }
                    }
                    Rectangle { Layout.fillWidth: true; height: 1; color: Theme.colors.border }
                }

                // Payer.
                AccentCard {
                    objectName: "senderSection"
                    Layout.fillWidth: true
                    stripeColor: Theme.colors.accent
                    ColumnLayout {
                        width: parent.width
                        spacing: 10
                        SectionHeader {
                            title: "Zleceniodawca"
                            iconName: "person"
                            SenderModeTag {
                                id: senderToggle
                                objectName: "senderToggle"
                                cash: controller.wplataGotowkowa
                                onClicked: controller.toggleWplataGotowkowa()
                            }
                        }
                        CustomTextField {
                            compact: true
                            id: senderNazwaField
                            errorText: page._error(FormField.Nazwa)
                            fit: page._fit(FormField.Nazwa)
                            objectName: "senderNazwa"
                            label: "Nazwa"
                            iconName: "account_circle"
                            onEdited: (text) => controller.editSenderNazwa(text)
                        }
                        CustomTextField {
                            compact: true
                            id: senderAdresField
                            errorText: page._error(FormField.Adres)
                            fit: page._fit(FormField.Adres)
                            objectName: "senderAdres"
                            label: "Adres"
                            iconName: "location"
                            maxLines: 2
                            onEdited: (text) => controller.editSenderAdres(text)
                        }
                        // Hidden while paying in cash; it keeps its text meanwhile.
                        CustomTextField {
                            compact: true
                            id: senderKontoField
                            errorText: page._error(FormField.KontoZleceniodawcy)
                            fit: page._fit(FormField.KontoZleceniodawcy)
                            objectName: "senderKonto"
                            visible: !controller.wplataGotowkowa
                            label: "Nr konta"
                            accessibleName: "Nr konta zleceniodawcy"
                            iconName: "bank"
                            onEdited: (text) => controller.editSenderKonto(text)
                        }
                    }
                }

                // Payee.
                AccentCard {
                    objectName: "payeeSection"
                    Layout.fillWidth: true
                    stripeColor: Theme.colors.secondary
                    ColumnLayout {
                        width: parent.width
                        spacing: 10
                        SectionHeader {
                            title: "Odbiorca"
                            iconName: "people"
                            TextButton {
                                objectName: "editPayeesButton"
                                text: "Edytuj"
                                onClicked: Router.push("/payees")
                            }
                        }
                        Text {
                            textFormat: Text.PlainText
                            objectName: "noPayees"
                            visible: controller.payeeAliases.length === 0
                            Layout.fillWidth: true
                            text: "Brak odbiorców — dodaj poniżej"
                            wrapMode: Text.Wrap
                            font: Theme.fonts.bodyMedium
                            color: Theme.colors.textMuted
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                        PayeePicker {
                            id: payeePicker
                            objectName: "payeePicker"
                            visible: controller.payeeAliases.length > 0
                            Layout.fillWidth: true
                            aliases: controller.payeeAliases
                            onPicked: (alias) => controller.pickPayee(alias)
                        }
                    }
                }

                // Details.
                AccentCard {
                    objectName: "detailsSection"
                    Layout.fillWidth: true
                    stripeColor: Theme.colors.accent
                    ColumnLayout {
                        width: parent.width
                        spacing: 10
                        SectionHeader {
                            title: "Szczegóły przelewu"
                            iconName: "receipt"
                            TextButton {
                                objectName: "clearButton"
                                text: "Wyczyść"
                                onClicked: controller.clearAll()
                            }
                        }
                        ActionTile {
                            id: invoiceButton
                            objectName: "invoiceButton"
                            Layout.fillWidth: true
                            enabled: !importer.busy
                            text: importer.busy ? "Szukam kodu QR…" : "Wczytaj z faktury"
                            iconName: "file_upload"
                            AppToolTip {
                                text: "E-faktura KSeF (XML), PDF albo zdjęcie z kodem QR płatności (Ctrl+O); plik można też upuścić na okno, a obraz wkleić (Ctrl+V)"
                                shown: invoiceButton.hovered
                            }
                            onClicked: page._chooseBill()
                        }
                        CustomTextField {
                            compact: true
                            id: odbiorcaField
                            errorText: page._error(FormField.Odbiorca)
                            objectName: "odbiorca"
                            fit: page._fit(FormField.Odbiorca)
                            label: controller.labelOf(FormField.Odbiorca)
                            iconName: "person"
                            onEdited: (text) => controller.editOdbiorca(text)
                        }
                        CustomTextField {
                            compact: true
                            id: odbiorcaCdField
                            errorText: page._error(FormField.OdbiorcaCd)
                            objectName: "odbiorcaCd"
                            fit: page._fit(FormField.OdbiorcaCd)
                            label: controller.labelOf(FormField.OdbiorcaCd)
                            onEdited: (text) => controller.editOdbiorcaCd(text)
                        }
                        CustomTextField {
                            compact: true
                            id: kontoField
                            errorText: page._error(FormField.Konto)
                            objectName: "konto"
                            fit: page._fit(FormField.Konto)
                            label: controller.labelOf(FormField.Konto)
                            accessibleName: "Nr konta odbiorcy"
                            iconName: "credit_card"
                            onEdited: (text) => {
                                const shown = controller.editKonto(text);
                                if (shown !== text) {
                                    kontoField.text = shown;
                                    kontoField.input.cursorPosition = shown.length;
                                }
                            }
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 10
                            CustomTextField {
                                compact: true
                                id: walutaField
                                errorText: page._error(FormField.Waluta)
                                objectName: "waluta"
                                fit: page._fit(FormField.Waluta)
                                Layout.preferredWidth: 1
                                label: controller.labelOf(FormField.Waluta)
                                iconName: "currency_exchange"
                                onEdited: (text) => controller.editWaluta(text)
                            }
                            CustomTextField {
                                compact: true
                                id: kwotaField
                                errorText: page._error(FormField.Kwota)
                                objectName: "kwota"
                                fit: page._fit(FormField.Kwota)
                                Layout.preferredWidth: 2
                                label: controller.labelOf(FormField.Kwota)
                                iconName: "payments"
                                onEdited: (text) => controller.editKwota(text)
                            }
                        }
                        CustomTextField {
                            compact: true
                            id: tytul1Field
                            errorText: page._error(FormField.Tytul1)
                            objectName: "tytul1"
                            fit: page._fit(FormField.Tytul1)
                            label: controller.labelOf(FormField.Tytul1)
                            iconName: "subject"
                            onEdited: (text) => controller.editTytul1(text)
                        }
                        CustomTextField {
                            compact: true
                            id: tytul2Field
                            errorText: page._error(FormField.Tytul2)
                            objectName: "tytul2"
                            fit: page._fit(FormField.Tytul2)
                            label: controller.labelOf(FormField.Tytul2)
                            onEdited: (text) => controller.editTytul2(text)
                        }
                        // Printed on no stub; the payment code carries it for the bank.
                        CustomTextField {
                            compact: true
                            id: nipField
                            errorText: page._error(FormField.Nip)
                            objectName: "nip"
                            label: controller.labelOf(FormField.Nip)
                            onEdited: (text) => controller.editNip(text)
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            Layout.topMargin: 4
                            spacing: 10
                            ActionTile {
                                id: quickSaveButton
                                objectName: "quickSaveButton"
                                Layout.preferredWidth: 1
                                text: "Zapisz odbiorcę"
                                iconName: "bookmark_add"
                                onClicked: page._press(quickSaveButton, controller.quickSavePayee)
                            }
                            ActionTile {
                                id: previewButton
                                objectName: "previewButton"
                                Layout.preferredWidth: 1
                                text: "Podgląd"
                                iconName: "preview"
                                AppToolTip {
                                    text: "Sprawdź formularz i otwórz podgląd (Ctrl+P)"
                                    shown: previewButton.hovered
                                }
                                onClicked: page._press(previewButton, controller.validateAndProceed)
                            }
                        }
                        ActionTile {
                            objectName: "clearAllButton"
                            text: "Wyczyść wszystko"
                            iconName: "delete"
                            onClicked: controller.clearAll()
                        }
                    }
                }

                CalibrationSection {
                    controller: controller
                }

                // Print options.
                AccentCard {
                    objectName: "optionsSection"
                    Layout.fillWidth: true
                    stripeColor: Theme.colors.secondary
                    ColumnLayout {
                        width: parent.width
                        spacing: 10
                        SectionHeader {
                            title: "Opcje wydruku"
                            iconName: "print"
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 8
                            Repeater {
                                model: [
                                    { value: Odcinek.Oba, name: "oba", label: "Oba odcinki" },
                                    { value: Odcinek.Gorny, name: "gorny", label: "Górny" },
                                    { value: Odcinek.Dolny, name: "dolny", label: "Dolny" }
                                ]
                                delegate: StubOption {
                                    required property var modelData
                                    objectName: "odcinek_" + modelData.name
                                    text: modelData.label
                                    selected: controller.form.odcinek === modelData.value
                                    onClicked: controller.chooseOdcinek(modelData.value)
                                }
                            }
                        }
                    }
                }

                AppButton {
                    id: generateButton
                    objectName: "generateButton"
                    Layout.fillWidth: true
                    text: "GENERUJ PDF"
                    iconName: "pdf"
                    AppToolTip {
                        text: "Sprawdź formularz i otwórz podgląd (Ctrl+P)"
                        shown: generateButton.hovered
                    }
                    onClicked: page._press(generateButton, controller.validateAndProceed)
                }

                // Recent transfers, only when there are any.
                AccentCard {
                    objectName: "historySection"
                    visible: controller.recentHistory.count > 0
                    Layout.fillWidth: true
                    stripeColor: Theme.colors.success
                    ColumnLayout {
                        width: parent.width
                        spacing: 8
                        SectionHeader {
                            title: "Ostatnie przelewy"
                            iconName: "history"
                        }
                        Repeater {
                            model: controller.recentHistory
                            delegate: RecentTransferRow {
                                required property int index
                                required property string date
                                required odbiorca
                                required kwota
                                objectName: "recent" + index
                                dateText: date
                                onOpened: controller.recentHistory.openEntry(index)
                                onEditRequested: controller.recentHistory.loadEntry(index)
                            }
                        }
                    }
                }

                Item { Layout.fillWidth: true; height: 16 }
            }
        }
    }
}
