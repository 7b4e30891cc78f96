#pragma once
// Base of the fixtures whose every test works in a fresh temporary folder, removed after it.

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>

class TEssaiDossierTemporaire : public ::testing::Test {
protected:
  QString Chemin(const QString& ANom) const { return FDossier.filePath(ANom); }
  QString Dossier() const { return FDossier.path(); }

  QTemporaryDir FDossier;
};
