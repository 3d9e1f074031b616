import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kwitomat

// A labelled field of a form. The label floats above the text once the field has focus or
// content. validate() runs `validator` (text => message or "") and shows the message beneath
// the field until the next validation. `edited` is emitted for every change the user makes,
// never for a text set by the screen.
FocusScope {
    id: field
    objectName: "customTextField"

    property string label
    property string text
    property string hint
    // "text" or "number" (account numbers, amounts).
    property string keyboard: "text"
    property int maxLines: 1
    property var validator: null
    property string errorText: ""
    property alias input: loader.item

    readonly property bool hasError: errorText !== ""
    readonly property bool focused: input ? input.activeFocus : false
    readonly property bool floating: focused || text.length > 0
    readonly property color outlineColor: hasError ? Theme.colors.error
                                          : focused ? Theme.colors.accent : Theme.colors.border
    readonly property real outlineWidth: focused ? 1.5 : 1

    signal edited(string text)

    function validate() {
        const message = validator ? validator(text) : "";
        errorText = message ? String(message) : "";
        return errorText === "";
    }

    implicitWidth: 240
    implicitHeight: column.implicitHeight
    Layout.fillWidth: true
    activeFocusOnTab: true

    Column {
        id: column
        width: parent.width
        spacing: 4

        Rectangle {
            id: box
            objectName: "fieldBox"
            width: parent.width
            height: loader.item ? loader.item.implicitHeight : 48
            radius: 10
            color: Theme.colors.inputFill
            border.width: field.outlineWidth
            border.color: field.outlineColor

            Text {
                id: labelText
                objectName: "fieldLabel"
                x: 12
                y: field.floating ? 6 : (field.maxLines > 1 ? 16 : (box.height - height) / 2)
                text: field.label
                font: Theme.fonts.inter(field.floating ? 12 : 13, 400)
                color: field.hasError && field.floating ? Theme.colors.error : Theme.colors.textMuted
                Behavior on y { NumberAnimation { duration: 120; easing.type: Easing.OutCubic } }
            }

            Loader {
                id: loader
                anchors.fill: parent
                focus: true
                sourceComponent: field.maxLines > 1 ? areaComponent : lineComponent
            }
        }

        Text {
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

    // The inner editor keeps the field's text; `syncing` tells a screen's change from typing.
    property bool _syncing: false
    onTextChanged: {
        if (input && input.text !== text) {
            _syncing = true;
            input.text = text;
            _syncing = false;
        }
    }
    function _fromInput(value) {
        if (_syncing || value === text)
            return;
        text = value;
        edited(value);
    }

    Component {
        id: lineComponent
        TextField {
            objectName: field.objectName + "Input"
            text: field.text
            focus: true
            leftPadding: 12
            rightPadding: 12
            topPadding: field.label ? 24 : 12
            bottomPadding: field.label ? 8 : 12
            implicitHeight: 48
            background: null
            placeholderText: field.floating ? field.hint : ""
            placeholderTextColor: Theme.colors.textHint
            font: Theme.fonts.inter(13, 400, 0.2)
            color: Theme.colors.textPrimary
            selectionColor: Theme.alpha(Theme.colors.accent, 0.35)
            selectedTextColor: Theme.colors.textPrimary
            inputMethodHints: field.keyboard === "number" ? Qt.ImhFormattedNumbersOnly : Qt.ImhNone
            Accessible.name: field.label
            Accessible.description: field.errorText
            onTextChanged: field._fromInput(text)
        }
    }
    Component {
        id: areaComponent
        TextArea {
            objectName: field.objectName + "Input"
            text: field.text
            focus: true
            leftPadding: 12
            rightPadding: 12
            topPadding: field.label ? 24 : 12
            bottomPadding: field.label ? 8 : 12
            implicitHeight: topPadding + bottomPadding
                            + Math.ceil(fontMetrics.lineSpacing * field.maxLines) + 2
            background: null
            wrapMode: TextEdit.NoWrap
            placeholderText: field.floating ? field.hint : ""
            placeholderTextColor: Theme.colors.textHint
            font: Theme.fonts.inter(13, 400, 0.2)
            color: Theme.colors.textPrimary
            selectionColor: Theme.alpha(Theme.colors.accent, 0.35)
            selectedTextColor: Theme.colors.textPrimary
            inputMethodHints: field.keyboard === "number" ? Qt.ImhFormattedNumbersOnly : Qt.ImhNone
            Accessible.name: field.label
            Accessible.description: field.errorText
            onTextChanged: field._fromInput(text)
            FontMetrics { id: fontMetrics; font: Theme.fonts.inter(13, 400, 0.2) }
        }
    }
}
