# Times the engine against R's loglin on the same tables of random counts, side by side in one
# run: Rscript engine/bench/compare_with_loglin.R BUILD/engine/bench/time_information
# Each side's time is the best of several rounds, so that other work on the machine counts
# against neither; the rounds alternate between the two. A release build (-O3, as the package
# is built) vectorizes the fit's sweeps; the test build (-O2) leaves them scalar.

args <- commandArgs(trailingOnly = TRUE)
program <- args[1]
kRounds <- 7

CompareOn <- function(categories, tablesPerRound) {
  set.seed(20261213)
  shape <- rep(categories, 3)
  counts <- array(sample(0:100, prod(shape), replace = TRUE), shape)
  n <- sum(counts)
  # R fills arrays first index fastest; the engine reads the first dimension slowest.
  input <- tempfile()
  on.exit(unlink(input))
  writeLines(c(paste(shape, collapse = "x"), as.character(aperm(counts))), input)
  margins <- list(c(1, 2), c(1, 3), c(2, 3))

  loglinMs <- Inf
  engineMs <- Inf
  for (round in seq_len(kRounds)) {
    elapsed <- system.time(for (t in seq_len(tablesPerRound)) {
      fit <- loglin(counts, margins, eps = 1e-12 * n, iter = 10000, print = FALSE)
    })[["elapsed"]]
    loglinMs <- min(loglinMs, 1000 * elapsed / tablesPerRound)
    line <- system2(program, c(1, tablesPerRound), stdin = input, stdout = TRUE)
    engineMs <- min(engineMs, as.numeric(sub(" ms per table.*", "", line)))
  }
  engineG2 <- as.numeric(sub(".*G2 ", "", line))
  cat(sprintf("%s: loglin %.3f ms, engine %.4f ms (%s), %.1f times faster; G2 %.10g and %.10g\n",
              paste(shape, collapse = "x"), loglinMs, engineMs, sub(".*table, ", "", line),
              loglinMs / engineMs, fit$lrt, engineG2))
}

CompareOn(10, 200)
CompareOn(20, 50)
