#pragma once

#include "FormMainFixture.h"
#include "TestDatabase.h"
#include "app/DropDownItems.h"
#include "app/ImageButton.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>
#include <string>
#include <vector>

// A main window whose connection bar names a fresh database on the Firebird
// test server, made by `setUp`; the server's password is the "Windows" mode's
// and the program's texts are Big5. Fails when the server is missing.
class FormMainDatabaseFixture : public FormMainFixture {
protected:
    explicit FormMainDatabaseFixture(const std::vector<std::string>& setUp = {})
        : database(setUp)
    {
    }

    void SetUp() override
    {
        FormMainFixture::SetUp();
        writeSettings("WindowsPassword=" + dravik::test::testServerPassword() + "\r\n");
        create();
    }

    // "dravik.ini" naming the test database, with these lines in its section
    // "Options" besides the code page.
    void writeSettings(const std::string& optionLines)
    {
        writeBytes(inFolder("dravik.ini"),
            QByteArray::fromStdString("[Form]\r\nDatabasename=" + database.path() + "\r\nhost="
                + dravik::test::testServerHost() + "\r\n[Options]\r\nCodePage=BIG5\r\n" + optionLines));
    }

    void pressConnect() { QTest::mouseClick(form->SpeedButton2, Qt::LeftButton); }

    QTreeWidgetItem* root() const { return form->catalogPane->TreeView1->topLevelItem(0); }

    // The texts of the table nodes, in tree order.
    QStringList tableNodes() const
    {
        QStringList texts;
        for (int i = 0; root() && i < root()->childCount(); ++i)
            texts.append(root()->child(i)->text(0));
        return texts;
    }

    QTreeWidgetItem* node(const QString& trimmedText) const
    {
        for (int i = 0; root() && i < root()->childCount(); ++i)
            if (root()->child(i)->text(0).trimmed() == trimmedText)
                return root()->child(i);
        ADD_FAILURE() << "no node " << trimmedText.toStdString();
        return nullptr;
    }

    // Clicks a node, the root expanded and the node scrolled into view first as a user would.
    void click(QTreeWidgetItem* item)
    {
        ASSERT_NE(item, nullptr);
        form->catalogPane->TreeView1->expandItem(root());
        form->catalogPane->TreeView1->scrollToItem(item);
        const QRect bounds = form->catalogPane->TreeView1->visualItemRect(item);
        QTest::mouseClick(form->catalogPane->TreeView1->viewport(), Qt::LeftButton, {}, bounds.center());
        ASSERT_EQ(form->catalogPane->TreeView1->currentItem(), item);
    }

    // Presses a key in the tree and lets what it queued run.
    void pressInTree(Qt::Key key)
    {
        QTest::keyClick(form->catalogPane->TreeView1, key);
        QCoreApplication::processEvents();
    }

    dravik::test::TestDatabase database;
};
