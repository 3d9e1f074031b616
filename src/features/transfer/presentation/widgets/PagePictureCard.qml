// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Layouts
import Kwitomat
import Kwitomat.Controls
import Kwitomat.Transfer.PagePicture

// The page as it will be saved and printed, drawn from the document's own bytes: a sheet of
// paper on the card, with a quiet note until the first picture is drawn.
GlassCard {
    id: card
    objectName: "pagePictureCard"

    property alias document: picture.document
    property alias textLayer: picture.textLayer
    readonly property alias picture: picture

    ColumnLayout {
        spacing: 10

        AppText {
            role: "titleMedium"
            text: "Strona do druku"
        }

        Rectangle {
            objectName: "pageSheet"
            Layout.fillWidth: true
            Layout.preferredHeight: width / picture.aspectRatio
            color: "white"
            border.width: 1
            border.color: Theme.colors.border

            PagePicture {
                id: picture
                objectName: "pagePicture"
                anchors.fill: parent
                anchors.margins: 1
                Accessible.role: Accessible.Graphic
                Accessible.name: "Strona do druku"
            }
            Text {
                textFormat: Text.PlainText
                anchors.centerIn: parent
                visible: picture.empty
                text: "Przygotowywanie podglądu…"
                font: Theme.fonts.bodyMedium
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                // On the white sheet in both looks.
                color: "#5f6368"
            }
        }
    }
}
