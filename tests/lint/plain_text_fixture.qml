import QtQuick
import QtQuick.Controls

// What scripts/check-plain-text must find (the lines its test expects) and must let pass.
Item {
    Text { text: model.name }
    Label {
        text: "stała"
    }
    Text { textFormat: Text.PlainText; text: model.name }
    Repeater {
        delegate: ItemDelegate {
            text: modelData
        }
    }
    ItemDelegate { text: "Stały napis" }
    MenuItem {
        id: item
        text: modelData.label
        contentItem: Text { textFormat: Text.PlainText; text: item.text }
    }
    Dialog {
        title: "Usunąć?"
    }
    Dialog {
        title: question
    }
    // Text { in a comment } and "Text {" in a string are no items.
    property string note: "Text { text: x }"
    TextArea {
        textFormat: TextEdit.PlainText
    }
    TextEdit {
    }
}
