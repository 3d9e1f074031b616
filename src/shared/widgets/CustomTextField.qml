// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kwitomat
import Kwitomat.Controls

// The text field of every screen: a filled box with an optional leading icon and a label inside
// that floats above the text once the field has focus or content; one line, or (maxLines > 1)
// several where Enter starts a new line and Tab leaves the field.
//
// One sync rule: the screen sets `text` (assignment or binding) and the editor takes it only
// where it differs, with the cursor at the end, emitting nothing; every other change of the
// editor's text is the user's and comes out as `edited`. validate() runs `validator`
// (text => message or "") and shows the message beneath the field until the next validation.
FocusScope {
    id: field
    objectName: "customTextField"

    property string label
    // What a screen reader calls the field; the label unless two fields of a screen share it.
    property string accessibleName: label
    property string text
    property string hint
    property string iconName
    // "text" or "number" (account numbers, amounts).
    property string keyboard: "text"
    property int maxLines: 1
    // The form page's tighter field: a smaller floating label and less room above the text.
    property bool compact: false
    property var validator: null
    // How the printed value meets its row (the form controller's `lengths`): `counter` at the
    // top right of the box ("31/27"), `note` in words under it, `level` "" (fits), "squeezed",
    // "smaller" or "tooLong" (shown in the error colour). null: nothing is shown.
    property var fit: null
    readonly property string counterText: fit ? fit.counter : ""
    readonly property string noteText: fit ? fit.note : ""
    readonly property bool counterOver: fit ? fit.level !== "" : false
    readonly property bool noteIsError: fit ? fit.level === "tooLong" : false
    property string errorText: ""
    readonly property Item input: loader.item as Item

    readonly property bool hasError: errorText !== ""
    // The box and the message under it, already while the column below is still to be laid out.
    readonly property real fullHeight: box.height
        + (hasError ? column.spacing + errorLine.implicitHeight : 0)
        + (noteLine.visible ? column.spacing + noteLine.implicitHeight : 0)
    readonly property bool focused: input ? input.activeFocus : false
    readonly property bool floating: focused || text.length > 0
    readonly property color outlineColor: hasError ? Theme.colors.error
                                          : focused ? Theme.colors.accent : Theme.colors.border
    readonly property real outlineWidth: focused ? 1.5 : 1
    readonly property real textLeft: iconName !== "" ? 40 : 12
    readonly property real textTop: compact ? 22 : label ? 24 : 12
    readonly property real textBottom: compact ? (maxLines > 1 ? 8 : 6) : label ? 8 : 12

    signal edited(string text)

    function validate() {
        const check = field.validator;
        const message = check ? check(text) : "";
        errorText = message ? String(message) : "";
        return errorText === "";
    }

    implicitWidth: 240
    implicitHeight: column.implicitHeight
    Layout.fillWidth: true

    property bool _syncing: false
    // The editor is a TextField or a TextArea, which share no type that has `text`.
    function _toInput() {
        if (!input || input.text === text) // qmllint disable
            return;
        _syncing = true;
        input.text = text;
        input.cursorPosition = text.length;
        _syncing = false;
    }
    function _fromInput(value) {
        if (_syncing || value === text)
            return;
        text = value;
        edited(value);
    }
    onTextChanged: _toInput()

    Column {
        id: column
        width: parent.width
        spacing: 4

        Rectangle {
            id: box
            objectName: "fieldBox"
            width: parent.width
            height: field.input ? field.input.implicitHeight : 48
            radius: 10
            color: Theme.colors.inputFill
            border.width: field.outlineWidth
            border.color: field.outlineColor

            AppIcon {
                visible: field.iconName !== ""
                iconName: field.iconName
                size: 18
                x: 12
                y: field.maxLines > 1 ? 15 : (box.height - height) / 2
                color: field.focused ? Theme.colors.accent : Theme.colors.textMuted
            }

            Text {
                textFormat: Text.PlainText
                objectName: "fieldLabel"
                x: field.textLeft
                y: field.floating ? 6 : (field.maxLines > 1 ? 16 : (box.height - height) / 2)
                text: field.label
                font: Theme.fonts.inter(field.floating ? (field.compact ? 11 : 12) : 13, 400)
                color: field.hasError && field.floating ? Theme.colors.error : Theme.colors.textMuted
                Behavior on y { NumberAnimation { duration: 120; easing.type: Easing.OutCubic } }
            }

            Text {
                textFormat: Text.PlainText
                objectName: "fieldCounter"
                visible: field.counterText !== ""
                anchors.right: parent.right
                anchors.rightMargin: 12
                y: 6
                text: field.counterText
                font: Theme.fonts.inter(11, field.counterOver ? 600 : 400)
                color: field.noteIsError ? Theme.colors.error
                       : field.counterOver ? Theme.colors.textPrimary : Theme.colors.textMuted
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            Loader {
                id: loader
                anchors.fill: parent
                focus: true
                sourceComponent: field.maxLines > 1 ? areaComponent : lineComponent
                onLoaded: field._toInput()
            }
        }

        // What the print does with a value longer than its row, in words; a check's message
        // says more and takes its place.
        Text {
            id: noteLine
            objectName: "fieldNote"
            visible: field.noteText !== "" && !field.hasError
            width: parent.width
            leftPadding: 12
            text: field.noteText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.fonts.inter(11, 400)
            color: field.noteIsError ? Theme.colors.error : Theme.colors.textSecondary
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        Text {
            id: errorLine
            textFormat: Text.PlainText
            objectName: "fieldError"
            visible: field.hasError
            width: parent.width
            leftPadding: 12
            text: field.errorText
            wrapMode: Text.Wrap
            font: Theme.fonts.inter(11, 400)
            color: Theme.colors.error
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    // The editors reach the field by its id. A bound component cannot be loaded where the
    // field is used (Qt 6.4), so the linter's warning about that access stays off here.
    // qmllint disable unqualified
    Component {
        id: lineComponent
        TextField {
            objectName: field.objectName + "Input"
            focus: true
            activeFocusOnTab: true
            leftPadding: field.textLeft
            rightPadding: 12
            topPadding: field.textTop
            bottomPadding: field.textBottom
            implicitHeight: 48
            background: null
            placeholderText: field.floating ? field.hint : ""
            placeholderTextColor: Theme.colors.textHint
            font: Theme.fonts.inter(13, 400, 0.2)
            color: Theme.colors.textPrimary
            selectionColor: Theme.alpha(Theme.colors.accent, 0.35)
            selectedTextColor: Theme.colors.textPrimary
            selectByMouse: true
            inputMethodHints: field.keyboard === "number" ? Qt.ImhFormattedNumbersOnly : Qt.ImhNone
            Accessible.name: field.accessibleName
            Accessible.description: field.errorText || field.noteText
            onTextChanged: field._fromInput(text)
        }
    }
    Component {
        id: areaComponent
        TextArea {
            textFormat: TextEdit.PlainText
            objectName: field.objectName + "Input"
            focus: true
            activeFocusOnTab: true
            leftPadding: field.textLeft
            rightPadding: 12
            topPadding: field.textTop
            bottomPadding: field.textBottom
            implicitHeight: topPadding + bottomPadding
                            + Math.ceil(metrics.lineSpacing * field.maxLines) + 2
            background: null
            wrapMode: TextEdit.NoWrap
            placeholderText: field.floating ? field.hint : ""
            placeholderTextColor: Theme.colors.textHint
            font: Theme.fonts.inter(13, 400, 0.2)
            color: Theme.colors.textPrimary
            selectionColor: Theme.alpha(Theme.colors.accent, 0.35)
            selectedTextColor: Theme.colors.textPrimary
            selectByMouse: true
            inputMethodHints: field.keyboard === "number" ? Qt.ImhFormattedNumbersOnly : Qt.ImhNone
            Accessible.name: field.accessibleName
            Accessible.description: field.errorText || field.noteText
            // A text area keeps Tab for itself; here Tab leaves it like any other field.
            Keys.onTabPressed: nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
            Keys.onBacktabPressed: nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
            onTextChanged: field._fromInput(text)
            FontMetrics { id: metrics; font: Theme.fonts.inter(13, 400, 0.2) }
        }
    }
    // qmllint enable unqualified
}
