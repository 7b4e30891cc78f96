/*
 * Loads the program's cursors, then compares one that has a picture, and so gets a bitmap and a
 * hot spot, with one that has none and falls back to the arrow.
 */
#include "controles/controles/ZvCurseurs.h"

#include "support/ApplicationWidgets.h"

#include <gtest/gtest.h>

TEST(ZvCurseurs, LeClicDesRessourcesLeResteEnFleche) {
  ApplicationWidgets();
  ChargerCurseurs();
  EXPECT_EQ(CurseursLibrairie().size(), 42u);
  EXPECT_TRUE(Screen().CursorDefini(crCurseurClic));
  const QCursor Clic = CurseurQt(crCurseurClic);
  EXPECT_EQ(Clic.shape(), Qt::BitmapCursor);
  EXPECT_EQ(Clic.hotSpot(), QPoint(6, 0));
  EXPECT_FALSE(Screen().CursorDefini(9)) << "aucune image « CurseurAbsence » dans le programme";
  EXPECT_EQ(CurseurQt(9).shape(), Qt::ArrowCursor);
}
