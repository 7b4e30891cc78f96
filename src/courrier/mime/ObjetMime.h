#pragma once
// One MIME entity of an outgoing mail and its text form: header lines, then either a body or sections
// between boundary lines. Lines written here end with CR LF; every header line is folded after its "; "
// and passed through the header encoding, so that the text stays US-ASCII.

#include "plateforme/Objet.h"
#include "plateforme/Possession.h"
#include "plateforme/Types.h"

#include <QStringList>

#include <vector>

class TObjetMime : public TObject {
  NORVIK_CLASSE(TObjetMime, TObject);

  // Headers "Content-Type: " ATypeMedia and, when ACodage is not empty, "Content-Transfer-Encoding: " ACodage.
  TObjetMime(const String& ATypeMedia, const String& ACodage);

  void AjouterEntete(const String& AEntete);
  // Owned by this entity.
  TObjetMime* AjouterSection(const String& ATypeMedia, const String& ACodage);
  // Frees the sections; headers and content stay.
  void Vider();

  // AEntetesSup are written after the entity's own headers; AConteneur marks the outermost entity of a
  // mail ("MIME-Version: 1.0", the multipart preamble). An entity with one section that may be reduced is
  // written as that section, which gets AEntetesSup and AConteneur.
  virtual String EnChaine(const QStringList& AEntetesSup, bool AConteneur) const;

  // Lines of 76 characters separated by CR LF, none after the last.
  static String EncoderEnBase64(const TBytes& AOctets);

  QStringList Entetes() const { return FEntetes; }
  const String& Contenu() const { return FContenu; }
  void SetContenu(const String& AContenu) { FContenu = AContenu; }
  qsizetype NombreSections() const { return qsizetype(FSections.size()); }
  TObjetMime* GetSection(qsizetype AIndex) const { return FSections.at(std::size_t(AIndex)).Get(); }
  const String& Separateur() const { return FSeparateur; }
  void SetSeparateur(const String& ASeparateur) { FSeparateur = ASeparateur; }
  bool ReduireSiUneSeuleSection() const { return FReduireSiUneSeuleSection; }
  void SetReduireSiUneSeuleSection(bool AReduire) { FReduireSiUneSeuleSection = AReduire; }

protected:
  ~TObjetMime() override = default;

private:
  QStringList FEntetes;
  String FContenu;
  std::vector<TPossede<TObjetMime>> FSections;
  String FSeparateur;
  bool FReduireSiUneSeuleSection = false;
};
