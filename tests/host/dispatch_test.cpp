// The module entry every plug-in links: how c4d_main answers the host's actions
// and when it calls the plug-in's hooks, seen through the test module.

#include <cstring>
#include <set>
#include "../testmodule/host_test_support.h"
#if defined(__linux__)
#include <elf.h>
#endif

namespace
{
#ifdef C4D_R12
const LONG MINIMUM_VERSION = 12000;
const LONG VERSION_ANSWER  = 5;
#else
const LONG MINIMUM_VERSION = 11500;
const LONG VERSION_ANSWER  = 3;
#endif

class DispatchTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    HostReset();
    HostClearFaults();
    MakePluginFolder(plugin_.Path());
    probe_.string_id = 20000;
    module_.Attach(&probe_);
  }
  void TearDown() override { HostClearFaults(); }

  std::string Folder() const { return plugin_.Str(); }

  ScratchFolder   plugin_;
  TestProbe       probe_;
  FreshTestModule module_;
};

TEST_F(DispatchTest, FirstLoadKeepsTheTableAndTheFolder)
{
  EXPECT_EQ(module_.Load(Folder()), 1);
  module_.Snapshot();
  EXPECT_EQ(probe_.table, HostFunctionTable());
  EXPECT_STREQ(probe_.plugin_path, Folder().c_str());
}

TEST_F(DispatchTest, LoadRefusesAnOldHostOrAMissingFolderAndKeepsNothing)
{
  struct Case
  {
    const char* name;
    LONG        version;
    bool        table;
    bool        folder;
    LONG        answer;
  };
  const Case cases[] = {
    { "version one below the minimum", MINIMUM_VERSION - 1, true, true, -3 },
    { "no function table", 0, false, true, -3 },
    { "no folder", MINIMUM_VERSION, true, false, -3 },
    { "the minimum version", MINIMUM_VERSION, true, true, 1 },
    { "a newer host", 13000, true, true, 1 },
  };
  for (const Case& c : cases)
  {
    FreshTestModule module;
    TestProbe       probe;
    module.Attach(&probe);
    C4D_Os   table = *HostFunctionTable();
    table.version  = c.version;
    Filename folder(Folder().c_str());
    LONG answer = module.Send(C4DPL_INIT_SYS, c.table ? &table : nullptr, nullptr, c.folder ? &folder : nullptr);
    EXPECT_EQ(answer, c.answer) << c.name;
    module.Snapshot();
    if (c.answer == 1)
    {
      EXPECT_EQ(probe.table, &table) << c.name;
      EXPECT_STREQ(probe.plugin_path, Folder().c_str()) << c.name;
    }
    else
    {
      EXPECT_EQ(probe.table, nullptr) << c.name;
      EXPECT_STREQ(probe.plugin_path, "") << c.name;
      // Nothing was kept, so a proper load afterwards is a first load.
      EXPECT_EQ(module.Load(Folder()), 1) << c.name;
      module.Snapshot();
      EXPECT_EQ(probe.table, HostFunctionTable()) << c.name;
    }
  }
}

TEST_F(DispatchTest, LaterLoadsOnlyCount)
{
  ASSERT_EQ(module_.Load(Folder()), 1);
  C4D_Os other = *HostFunctionTable();
  EXPECT_EQ(module_.Load("/elsewhere", &other), 1);
  EXPECT_EQ(module_.Send(C4DPL_INIT_SYS, nullptr, nullptr, nullptr), 1);
  module_.Snapshot();
  EXPECT_EQ(probe_.table, HostFunctionTable());
  EXPECT_STREQ(probe_.plugin_path, Folder().c_str());
}

TEST_F(DispatchTest, StartAnswersWhatPluginStartAnswers)
{
  ASSERT_EQ(module_.Load(Folder()), 1);
  EXPECT_EQ(module_.Send(C4DPL_INIT), 1);
  EXPECT_EQ(probe_.starts, 1);
  probe_.fail_start = TRUE;
  EXPECT_EQ(module_.Send(C4DPL_INIT), 0);
  EXPECT_EQ(probe_.starts, 2);
}

TEST_F(DispatchTest, StartBeforeAnyLoadAnswersFalseWithoutCallingPluginStart)
{
  EXPECT_EQ(module_.Send(C4DPL_INIT), 0);
  EXPECT_EQ(probe_.starts, 0);
}

TEST_F(DispatchTest, OnlyTheLastEndCallsPluginEndAndThenFreesResourceAndFolder)
{
  ASSERT_EQ(module_.Load(Folder()), 1);
  ASSERT_EQ(module_.Load(Folder()), 1);
  ASSERT_EQ(module_.Message(C4DPL_INIT_SYS_MSG), 1);
  ASSERT_STREQ(probe_.string, "Probe object");

  EXPECT_EQ(module_.Send(C4DPL_END), 1);
  EXPECT_EQ(probe_.ends, 0);
  module_.Snapshot();
  EXPECT_STREQ(probe_.string, "Probe object");
  EXPECT_STREQ(probe_.plugin_path, Folder().c_str());

  EXPECT_EQ(module_.Send(C4DPL_END), 1);
  EXPECT_EQ(probe_.ends, 1);
  // PluginEnd still saw the resource; it was freed after it.
  EXPECT_STREQ(probe_.string_at_end, "Probe object");
  module_.Snapshot();
  EXPECT_STREQ(probe_.string, "StrNotFound");
  EXPECT_STREQ(probe_.plugin_path, "");

  EXPECT_EQ(module_.Send(C4DPL_END), 1);
  EXPECT_EQ(probe_.ends, 1) << "an end beyond the loads must not end again";
}

TEST_F(DispatchTest, EndWithoutLoadDoesNothing)
{
  EXPECT_EQ(module_.Send(C4DPL_END), 1);
  EXPECT_EQ(probe_.ends, 0);
}

TEST_F(DispatchTest, VersionActionAnswersTheFlavoursValue)
{
  EXPECT_EQ(module_.Send(C4DPL_INIT_VERSION), VERSION_ANSWER);
  ASSERT_EQ(module_.Load(Folder()), 1);
  EXPECT_EQ(module_.Send(C4DPL_INIT_VERSION), VERSION_ANSWER);
}

TEST_F(DispatchTest, UnknownActionsAnswerMinusOneAndCallNoHook)
{
  ASSERT_EQ(module_.Load(Folder()), 1);
  const LONG messages = probe_.messages;
  for (LONG action : { 0, 5, 7, 8, -1, 1000 })
  {
    EXPECT_EQ(module_.Send(action, reinterpret_cast<void*>(1), nullptr, nullptr), -1) << "action " << action;
    EXPECT_EQ(probe_.starts, 0) << "action " << action;
    EXPECT_EQ(probe_.ends, 0) << "action " << action;
    EXPECT_EQ(probe_.messages, messages) << "action " << action;
  }
}

TEST_F(DispatchTest, MessageHandsIdAndDataToPluginMessage)
{
  ASSERT_EQ(module_.Load(Folder()), 1);
  int token = 0;
  for (LONG id : { 0, 2, 42, -7 })
  {
    EXPECT_EQ(module_.Message(id, &token), 1) << "message " << id;
    EXPECT_EQ(probe_.last_message, id) << "message " << id;
    EXPECT_EQ(probe_.last_message_data, &token) << "message " << id;
  }
}

TEST_F(DispatchTest, RefusedMessageAnswersMinusOne)
{
  ASSERT_EQ(module_.Load(Folder()), 1);
  EXPECT_EQ(module_.Message(PROBE_MSG_REFUSE), -1);
  EXPECT_EQ(probe_.last_message, PROBE_MSG_REFUSE);
}

TEST_F(DispatchTest, ResourceThatCannotLoadFailsMessageOneEveryTimeButTriesOnce)
{
  ScratchFolder empty;
  ASSERT_EQ(module_.Load(empty.Str()), 1);
  EXPECT_EQ(module_.Message(C4DPL_INIT_SYS_MSG), -1);
  EXPECT_EQ(module_.Message(C4DPL_INIT_SYS_MSG), -1);
  EXPECT_NE(HostLastResourceError().find("c4d_symbols.h"), std::string::npos) << HostLastResourceError();
  EXPECT_EQ(HostFaultOccurrences(FAULT_RESOURCE_LOAD), 1);
}

TEST_F(DispatchTest, ResourceLoadsOnceFromThePluginFolder)
{
  ASSERT_EQ(module_.Load(Folder()), 1);
  EXPECT_EQ(module_.Message(C4DPL_INIT_SYS_MSG), 1);
  EXPECT_STREQ(probe_.string, "Probe object");
  // The files may go: the second message answers the first outcome.
  fs::remove_all(plugin_.Path() / "res");
  EXPECT_EQ(module_.Message(C4DPL_INIT_SYS_MSG), 1);
  EXPECT_EQ(HostFaultOccurrences(FAULT_RESOURCE_LOAD), 1);
}

TEST_F(DispatchTest, HostStartSendsLoadMessageOneAndStartInOrder)
{
  std::string log;
  EXPECT_EQ(HostStartModule(module_.Get(), Folder(), &log), 1);
  EXPECT_EQ(log, "load (action 1): 1\nmessage 1 (action 6): 1\nstart (action 2): 1\n");
  EXPECT_EQ(probe_.starts, 1);
  EXPECT_EQ(probe_.last_message, C4DPL_INIT_SYS_MSG);
  // Message 1 came before the start: the start saw the loaded string.
  EXPECT_STREQ(probe_.string, "Probe object");
  EXPECT_EQ(HostEndModule(module_.Get()), 1);
  EXPECT_EQ(probe_.ends, 1);
}

TEST_F(DispatchTest, HostStartStopsAtTheFirstFailingStep)
{
  ScratchFolder empty;
  std::string   log;
  EXPECT_EQ(HostStartModule(module_.Get(), empty.Str(), &log), -1);
  EXPECT_EQ(log, "load (action 1): 1\nmessage 1 (action 6): -1\n");
  EXPECT_EQ(probe_.starts, 0);

  FreshTestModule old_host_module;
  TestProbe       probe;
  old_host_module.Attach(&probe);
  HostFunctionTable()->version = MINIMUM_VERSION - 1;
  LONG answer = HostStartModule(old_host_module.Get(), Folder());
  HostFunctionTable()->version = C4D_API_VERSION;
  EXPECT_EQ(answer, -3);
  EXPECT_EQ(probe.starts, 0);
}

TEST(ModuleLoading, MissingFileOrMissingEntryIsAClearError)
{
  ScratchFolder scratch;
  WriteFile(scratch.Path() / "garbage.so", "not a shared library");
  struct Case
  {
    const char* name;
    std::string file;
    const char* reason;
  };
  const Case cases[] = {
    { "no such file", (scratch.Path() / "missing.so").string(), "cannot load" },
    { "not a library", (scratch.Path() / "garbage.so").string(), "cannot load" },
    { "a library without c4d_main", VINTORX_HOST_LIBRARY, "has no c4d_main" },
  };
  for (const Case& c : cases)
  {
    std::string error;
    EXPECT_EQ(HostLoadModule(c.file, &error), nullptr) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    EXPECT_NE(error.find(c.file), std::string::npos) << c.name << ": " << error;
  }
}

#if defined(__linux__)
// The names a module file defines in its dynamic symbol table, read from the ELF
// file itself.
bool DefinedDynamicSymbols(const std::string& file, std::set<std::string>* names, std::string* why)
{
  const std::string image = ReadFile(file);
  if (image.size() < sizeof(Elf64_Ehdr) || image.compare(0, SELFMAG, ELFMAG) != 0 || image[EI_CLASS] != ELFCLASS64)
  {
    *why = file + " is not a 64-bit ELF file";
    return false;
  }
  const char*       base = image.data();
  const Elf64_Ehdr* eh   = reinterpret_cast<const Elf64_Ehdr*>(base);
  if (eh->e_shoff == 0 || eh->e_shoff + uint64_t(eh->e_shnum) * sizeof(Elf64_Shdr) > image.size())
  {
    *why = file + " has no section table";
    return false;
  }
  const Elf64_Shdr* sections = reinterpret_cast<const Elf64_Shdr*>(base + eh->e_shoff);
  for (int i = 0; i < eh->e_shnum; ++i)
  {
    if (sections[i].sh_type != SHT_DYNSYM)
      continue;
    const Elf64_Shdr& strings = sections[sections[i].sh_link];
    const Elf64_Sym*  symbols = reinterpret_cast<const Elf64_Sym*>(base + sections[i].sh_offset);
    const size_t      count   = sections[i].sh_size / sizeof(Elf64_Sym);
    for (size_t k = 0; k < count; ++k)
    {
      const unsigned bind = ELF64_ST_BIND(symbols[k].st_info);
      if (symbols[k].st_shndx == SHN_UNDEF || (bind != STB_GLOBAL && bind != STB_WEAK))
        continue;
      names->insert(base + strings.sh_offset + symbols[k].st_name);
    }
    return true;
  }
  *why = file + " has no dynamic symbol table";
  return false;
}

TEST(ModuleExports, ModulesDefineOnlyC4dMainInTheirElfDynamicSymbols)
{
  const std::string modules[] = { VINTORX_TEST_MODULE, HostModuleFileIn(VINTORX_PLUGIN_FOLDER) };
  for (const std::string& file : modules)
  {
    std::set<std::string> names;
    std::string           why;
    ASSERT_TRUE(DefinedDynamicSymbols(file, &names, &why)) << why;
    EXPECT_EQ(names, std::set<std::string>{ "c4d_main" }) << file;
  }
}
#endif
}
