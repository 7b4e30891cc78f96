#pragma once
// The named character entities of HTML 4.01 (Latin-1, symbols and specials), for the HTML engine and the
// mails that translate between characters and entity names.

#include "noyau/modele/ClasseFinalisable.h"
#include "noyau/texte/EntiteSgml.h"

// The 252 entities: the SGML ones, then the 248 others with their standard code points.
class TEntitesHtml final : public TEntitesSgml {
public:
  TEntitesHtml();
};

// Frees the shared table at the early finalisation; a later GetEntitesHtml builds it again.
// The shared table, built on the first call (on the main thread: no lock). Callers must not free it.
const TEntitesHtml& GetEntitesHtml();

class TEntitesHtmlParDefaut final : public TClasseFinalisable {
public:
  static void Finaliser();

private:
  friend const TEntitesHtml& GetEntitesHtml();
};
