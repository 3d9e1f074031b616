import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kwitomat

// A filled field of the form page: optional leading icon, label inside that floats above the
// text, one line or (maxLines > 1) several where Enter starts a new line. `edited` is emitted
// for every change the user makes; setText() from the page emits nothing and keeps the cursor
// unless the text really changes.
FocusScope {
    id: field

    property string label
    property string iconName
    property int maxLines: 1
    readonly property string text: input ? input.text : ""
    readonly property Item input: loader.item
    readonly property bool focused: input ? input.activeFocus : false
    readonly property bool floating: focused || text.length > 0

    signal edited(string text)

    // Replaces the text only where it differs, so the cursor stays while the user types;
    // a replaced text puts the cursor at its end.
    function setText(value) {
        if (!input || input.text === value)
            return;
        _setting = true;
        input.text = value;
        input.cursorPosition = value.length;
        _setting = false;
    }
    property bool _setting: false

    implicitWidth: 240
    implicitHeight: box.height
    Layout.fillWidth: true
    activeFocusOnTab: false

    Rectangle {
        id: box
        objectName: field.objectName + "Box"
        width: parent.width
        height: loader.item ? loader.item.implicitHeight : 48
        radius: 10
        color: Theme.colors.inputFill
        border.width: field.focused ? 1.5 : 1
        border.color: field.focused ? Theme.colors.accent : Theme.colors.border

        AppIcon {
            id: leading
            visible: field.iconName !== ""
            iconName: field.iconName
            size: 18
            x: 12
            y: field.maxLines > 1 ? 15 : (box.height - height) / 2
            color: field.focused ? Theme.colors.accent : Theme.colors.textMuted
        }

        Text {
            objectName: field.objectName + "Label"
            x: field.iconName !== "" ? 40 : 12
            y: field.floating ? 6 : (field.maxLines > 1 ? 16 : (box.height - height) / 2)
            text: field.label
            font: Theme.fonts.inter(field.floating ? 11 : 13, 400)
            color: Theme.colors.textMuted
            Behavior on y { NumberAnimation { duration: 120; easing.type: Easing.OutCubic } }
        }

        Loader {
            id: loader
            anchors.fill: parent
            focus: true
            sourceComponent: field.maxLines > 1 ? areaComponent : lineComponent
        }
    }

    Component {
        id: lineComponent
        TextField {
            objectName: field.objectName + "Input"
            focus: true
            activeFocusOnTab: true
            leftPadding: field.iconName !== "" ? 40 : 12
            rightPadding: 12
            topPadding: 22
            bottomPadding: 6
            implicitHeight: 48
            background: null
            font: Theme.fonts.inter(13, 400, 0.2)
            color: Theme.colors.textPrimary
            selectionColor: Theme.alpha(Theme.colors.accent, 0.35)
            selectedTextColor: Theme.colors.textPrimary
            selectByMouse: true
            Accessible.name: field.label
            onTextEdited: field.edited(text)
        }
    }
    Component {
        id: areaComponent
        TextArea {
            objectName: field.objectName + "Input"
            focus: true
            activeFocusOnTab: true
            leftPadding: field.iconName !== "" ? 40 : 12
            rightPadding: 12
            topPadding: 22
            bottomPadding: 8
            implicitHeight: topPadding + bottomPadding
                            + Math.ceil(metrics.lineSpacing * field.maxLines) + 2
            background: null
            wrapMode: TextEdit.NoWrap
            font: Theme.fonts.inter(13, 400, 0.2)
            color: Theme.colors.textPrimary
            selectionColor: Theme.alpha(Theme.colors.accent, 0.35)
            selectedTextColor: Theme.colors.textPrimary
            selectByMouse: true
            Accessible.name: field.label
            // A text area keeps Tab for itself; here Tab leaves it like any other field.
            Keys.onTabPressed: nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
            Keys.onBacktabPressed: nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
            onTextChanged: if (!field._setting) field.edited(text)
            FontMetrics { id: metrics; font: Theme.fonts.inter(13, 400, 0.2) }
        }
    }
}
