/*
 * Queries the processor class, the one class known here, on the real machine, with wrong names,
 * and through a hook that supplies the instances. Namespace and class are matched in any case, as
 * the different spellings across the tests show. A query that fails must leave the result vector
 * empty, whatever it held before.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <vector>

#include "platform/winapi/core/Wmi.h"
#include "tests/support/SettingScope.h"

TEST(Wmi, ProcessorsOfTheMachine) {
  std::vector<TWmiInstance> processors;
  ASSERT_EQ(WmiQueryInstances(u"ROOT\\cimv2", u"win32_processor", processors), S_OK);
  ASSERT_FALSE(processors.empty());
  DWORD cores = 0;
  for (const TWmiInstance& processor : processors) {
    ASSERT_TRUE(processor.contains(u"MaxClockSpeed"));
    ASSERT_TRUE(processor.contains(u"NumberOfCores"));
    EXPECT_GE(processor.at(u"NumberOfCores"), 1u);
    cores += processor.at(u"NumberOfCores");
  }
  // Cores are summed over the instances and compared with logical processors. With two threads per
  // core, 4 cores face 8 processors, so only an upper bound holds.
  EXPECT_LE(cores, static_cast<DWORD>(sysconf(_SC_NPROCESSORS_CONF)));
}

TEST(Wmi, OnlyTheProcessorClassIsKnown) {
  const struct {
    const char16_t* Namespace;
    const char16_t* Class;
    HRESULT Status;
  } cases[] = {
      {u"root\\CIMV2", u"Win32_Process", WBEM_E_INVALID_CLASS},
      {u"root\\default", u"Win32_Processor", WBEM_E_INVALID_NAMESPACE},
      {nullptr, u"Win32_Processor", WBEM_E_INVALID_NAMESPACE},
      {u"root\\CIMV2", nullptr, WBEM_E_INVALID_CLASS},
  };
  for (const auto& c : cases) {
    // Starts with two entries, so the emptiness check proves that a failing query clears the
    // vector.
    std::vector<TWmiInstance> instances(2);
    EXPECT_EQ(WmiQueryInstances(c.Namespace, c.Class, instances), c.Status);
    EXPECT_TRUE(instances.empty());
  }
}

TEST(Wmi, TestsSetTheProcessorsOrAFailure) {
  {
    const TSettingScope<TWmiProcessorsHook> scope(SetWmiProcessorsHook, [](std::vector<TWmiInstance>& aProcessors) {
      aProcessors = {{{u"MaxClockSpeed", 3400}, {u"NumberOfCores", 4}}};
      return S_OK;
    });
    std::vector<TWmiInstance> processors;
    EXPECT_EQ(WmiQueryInstances(u"root\\CIMV2", u"Win32_Processor", processors), S_OK);
    EXPECT_EQ(processors, (std::vector<TWmiInstance>{{{u"MaxClockSpeed", 3400}, {u"NumberOfCores", 4}}}));
  }
  // Installed after the block above has closed, so the first hook is already gone. This one leaves
  // an entry behind and then fails, and the query must discard it.
  const TSettingScope<TWmiProcessorsHook> scope(SetWmiProcessorsHook, [](std::vector<TWmiInstance>& aProcessors) {
    aProcessors.resize(1);
    return WBEM_E_FAILED;
  });
  std::vector<TWmiInstance> processors;
  EXPECT_EQ(WmiQueryInstances(u"root\\CIMV2", u"Win32_Processor", processors), WBEM_E_FAILED);
  EXPECT_TRUE(processors.empty());
}
