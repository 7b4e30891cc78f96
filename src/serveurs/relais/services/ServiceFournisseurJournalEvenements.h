#pragma once
// The event journal of a relay, page by page, as the XML text of a journal page: the EVENT elements of
// "ROOT/EVENTS", and "JOURNALSUIVANT" with the text "true" when an older page follows. The relay serves it;
// the console calls it.

#include "application/I_InformationApplication.h"
#include "objets/invocation/InterfaceInvocable.h"
#include "objets/journaux/DescripteurArticlePourJournal.h"

// ACategories: the category codes wanted, none for every category. AIndiceJournal: 0 for the newest page,
// then towards older ones.
NORVIK_INTERFACE_INVOCABLE(IServiceFournisseurJournalEvenements, "{5631F680-77E0-45A2-BD3A-6F8AC326EC38}",
                           (String, GetJournal,                             //
                            (std::span<const String>, ACategories)          //
                            (Integer, AIndiceJournal))                      //
                           (String, GetExtractionJournal,                   //
                            (const TypeDescripteurArticle&, ADescripteur))  //
                           (String, GetJournalServeurAnnexe,                //
                            (TypeGenreApplicationNorvik, AGenreServeur)     //
                            (std::span<const String>, ACategories)          //
                            (Integer, AIndiceJournal)));

void DeclarerServiceFournisseurJournalEvenements();
