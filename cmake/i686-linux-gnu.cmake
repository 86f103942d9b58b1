# 32-bit x86 Linux (Debian: g++-i686-linux-gnu): the x87 with excess
# precision (FLT_EVAL_METHOD 2) and no __int128. An x86-64 kernel runs its
# programs natively.
set(FORMASSE_CROSS_TRIPLE i686-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
