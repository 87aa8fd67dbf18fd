// Costs of the foundation helpers that run on the window thread for every received piece or
// every line read: the memory-status query the communication log makes per heading, the
// control-character rendering of a piece, and reading a definition file line by line.
//
// Google Benchmark program: bench_foundation

#include "foundation/string_helpers.h"
#include "foundation/text_file_stream.h"
#include "platform/memory_status.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fstream>

static void BM_GetMemoryStatusEx(benchmark::State& State)
{
  for (auto _ : State)
  {
    TMemoryStatusEx s;
    benchmark::DoNotOptimize(GetMemoryStatusEx(s));
  }
}
BENCHMARK(BM_GetMemoryStatusEx);

static void BM_MakeControlCharsReadable(benchmark::State& State)
{
  // A data answer piece: records split by US, fields by RS.
  std::string piece;
  while (piece.size() < static_cast<size_t>(State.range(0)))
    piece += "\x1F" "0123\x1E" "Wert 17\x1E" "0";
  for (auto _ : State)
    benchmark::DoNotOptimize(MakeControlCharsReadable(piece));
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations()) * static_cast<int64_t>(piece.size()));
}
BENCHMARK(BM_MakeControlCharsReadable)->Arg(64)->Arg(4096);

static void BM_ReadLnWholeFile(benchmark::State& State)
{
  QTemporaryDir dir;
  const std::string name = dir.filePath("defs.dat").toStdString();
  {
    std::ofstream out(name, std::ios::binary);
    for (int i = 0; i < 2000; ++i)
      out << i << ";Parameter " << i << ";0;65535;Beschreibung des Parameters\r\n";
  }
  int64_t bytes = 0;
  for (auto _ : State)
  {
    TTextFileStream s(name, TFileMode::fmRead);
    std::string line;
    while (s.Position() < s.Size())
    {
      s.ReadLn(line);
      benchmark::DoNotOptimize(line.data());
    }
    bytes += s.Size();
  }
  State.SetBytesProcessed(bytes);
}
BENCHMARK(BM_ReadLnWholeFile);

BENCHMARK_MAIN();
