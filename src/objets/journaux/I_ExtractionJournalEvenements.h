#pragma once
// The second face of a journal source: the events of one article, asked of a source that supports it. A
// source may refuse by raising.

#include "objets/journaux/DescripteurArticlePourJournal.h"
#include "objets/journaux/I_AdminJournalEvenement.h"

struct IExtractionJournalEvenements : IInterface {
  static constexpr TGUID IID = TGUID::De("{87B4A19F-C830-4722-A688-9EEE4BE2C0F8}");
  // Nil when the extraction cannot be obtained.
  virtual IDOMDocument GetExtractionJournal(const TypeDescripteurArticle& ADescripteur) = 0;

protected:
  ~IExtractionJournalEvenements() = default;
};
