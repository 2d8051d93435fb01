// The working folder in the tooltips of Analyze, Post-Process and help
// paragraph (3), with their captions and the status line left as they are.
#include "apps/fenrik/work_folder_tooltips.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "apps/fenrik/fenrik_commands.h"
#include "panels_fixture.h"

namespace {

using panels::testing::LabelWidget;
using panels::testing::PushButton;

TEST(WorkFolderTooltips, NameTheFolderAndChangeNoCaption) {
  panels::testing::TempDir folder;
  panels::InputPanelOptions options = panels::FenrikPanelOptions();
  options.programDirectory = folder.Path();
  panels::InputPanels panels(std::move(options));
  const panels::NodalControls& c = panels.Form1Controls();
  const QString analyze = PushButton(c.command4)->text(), post = PushButton(c.command3)->text();
  const QString help = LabelWidget(c.label5[3])->text();
  const QString status = toolkit::WidgetOf(*c.text7)->toolTip();

  panels::ShowWorkFolder(panels, folder.Path());

  EXPECT_EQ(PushButton(c.command4)->toolTip().toStdString(),
            "Writes Truss_x.$$$ and Truss.csv into the working folder " + folder.Path());
  EXPECT_EQ(PushButton(c.command3)->toolTip().toStdString(),
            "Reads Truss.csv and writes Truss-1.tex and Truss-2.tex in the working folder " +
                folder.Path());
  EXPECT_EQ(LabelWidget(c.label5[3])->toolTip().toStdString(), "Working folder: " + folder.Path());
  EXPECT_EQ(PushButton(c.command4)->text(), analyze);
  EXPECT_EQ(PushButton(c.command3)->text(), post);
  EXPECT_EQ(LabelWidget(c.label5[3])->text(), help);
  EXPECT_EQ(toolkit::WidgetOf(*c.text7)->toolTip(), status);
  EXPECT_EQ(panels.Files().resultsFile, folder.Path() + "/Truss.csv");
}

}  // namespace
