# Holds threeway-measures --test against R's loglin, table by table: 300 tables of counts drawn
# alike in all cells, and 300 with one dominant cell, where the window's fit stops early. Called
# by scripts/cross-check with the command's path, and --table for the method page's Markdown
# table instead of the check.

args <- commandArgs(trailingOnly = TRUE)
measures <- args[1]
markdown_table <- "--table" %in% args
# A reference that does not converge is no reference: stop rather than compare with it.
options(warn = 2)

kTables <- 300
kSeed <- 20261212
kDominantSeed <- 20261213
kHalfHundredth <- 0.005  # millibits: the rounding of the shown texts
# The shown T and I come from single-precision probabilities, which move them by up to about
# 0.0002 millibits on these tables: a value that loglin puts within that of a half hundredth
# may round the other way.
kSinglePrecisionAllowance <- 0.001
kMillibitsTolerance <- kHalfHundredth + kSinglePrecisionAllowance
# G2 comes from a fit run to convergence, as loglin's: relative, or absolute below 1.
kG2Tolerance <- 1e-6
# Our converged I and loglin's, in millibits; a shown I beyond half a hundredth of it is said.
kConvergedAgreement <- 1e-6
kSaidToDiffer <- kHalfHundredth - kConvergedAgreement

# Counts 1 to 10, ..., 1 to 10^6 in all eight cells: from sparse tables to large ones.
DrawTables <- function(count) {
  set.seed(kSeed)
  replicate(count, sample.int(10^sample(1:6, 1), 8, replace = TRUE), simplify = FALSE)
}

# One cell 1,000 to 1,000,000 times the others, which hold 0 to 100, a few of them 0: tables like
# a field where nearly every paper has all three properties. Only tables whose fit converges
# in loglin are kept; a zero pattern that puts the fit on the boundary does not.
DrawDominantTables <- function(count) {
  set.seed(kDominantSeed)
  tables <- list()
  while (length(tables) < count) {
    counts <- sample.int(101, 8, replace = TRUE) - 1
    counts[runif(8) < 0.15] <- 0
    dominant <- sample.int(8, 1)
    counts[dominant] <- round(max(1, max(counts)) * 10^runif(1, 3, 6))
    if (!is.null(Reference(counts, stop_unless_converged = FALSE))) {
      tables[[length(tables) + 1]] <- counts
    }
  }
  tables
}

EntropyBits <- function(p) {
  p <- p[p > 0]
  -sum(p * log2(p))
}

# T and I in millibits and G2, by R's own means: entropies of the observed table, and the
# pairwise model fitted by loglin far past the convergence our fit needs.
Reference <- function(counts, stop_unless_converged = TRUE) {
  # Counts come 000 to 111 and R fills arrays first index fastest: dimensions C, B, A.
  observed <- array(counts, c(2, 2, 2))
  n <- sum(observed)
  p <- observed / n
  margin <- function(dims) EntropyBits(apply(p, dims, sum))
  t <- margin(1) + margin(2) + margin(3) - margin(c(1, 2)) - margin(c(1, 3)) -
    margin(c(2, 3)) + EntropyBits(p)
  fit <- tryCatch(
    loglin(observed, list(c(1, 2), c(1, 3), c(2, 3)), eps = 1e-12 * n, iter = 100000,
           fit = TRUE, print = FALSE),
    warning = function(w) if (stop_unless_converged) stop(w) else NULL)
  if (is.null(fit)) return(NULL)
  q <- fit$fit / n
  i <- sum(p[p > 0] * log2(p[p > 0] / q[p > 0]))
  c(T = 1000 * t, I = 1000 * i, G2 = fit$lrt)
}

# Our texts for each table, from one run of the command over a file of all of them, with the
# lines whose I the command said differs from the converged one.
Ours <- function(tables) {
  input <- tempfile(fileext = ".csv")
  messages <- tempfile()
  on.exit(unlink(c(input, messages)))
  writeLines(vapply(tables, paste, "", collapse = ","), input)
  output <- system2(measures, c("--test", input), stdout = TRUE, stderr = messages)
  if (!is.null(attr(output, "status"))) {
    stop(measures, " --test exited with status ", attr(output, "status"))
  }
  rows <- read.csv(text = output, colClasses = "character")
  said <- readLines(messages)
  named <- regmatches(said, regexpr("(?<=: line )[0-9]+(?=: I is)", said, perl = TRUE))
  more <- as.numeric(regmatches(said, regexpr("[0-9]+(?= more rows)", said, perl = TRUE)))
  rows$named <- rows$line %in% named
  attr(rows, "warnings") <- length(named) + sum(more)
  if (nrow(rows) != length(tables) || any(rows$line != seq_along(tables)) ||
      any(rows$error != "")) {
    stop(measures, " --test did not give one good row per table")
  }
  rows
}

# Each table's texts against loglin. The window's fit stops early on tables with one dominant
# cell, so there its I may differ from loglin's: then the command must have said so.
Compare <- function(tables) {
  ours <- Ours(tables)
  reference <- t(vapply(tables, Reference, numeric(3)))
  g2 <- as.numeric(ours$G2)
  t_difference <- abs(as.numeric(ours$T) - reference[, "T"])
  i_difference <- abs(as.numeric(ours$I) - reference[, "I"])
  result <- data.frame(
    counts = vapply(tables, paste, "", collapse = " "),
    T = ours$T, I = ours$I, G2 = ours$G2,
    T.R = reference[, "T"], I.R = reference[, "I"], G2.R = reference[, "G2"],
    T.difference = t_difference, I.difference = i_difference,
    T.ok = t_difference <= kMillibitsTolerance,
    I.ok = i_difference <= kMillibitsTolerance | i_difference > kSaidToDiffer,
    G2.ok = abs(g2 - reference[, "G2"]) <= kG2Tolerance * pmax(1, abs(reference[, "G2"])),
    G2.relative = abs(g2 - reference[, "G2"]) / pmax(1, abs(reference[, "G2"])),
    stringsAsFactors = FALSE
  )
  # The command names each table whose shown I is not the converged I's hundredth (ten, then
  # how many more), and no other; the two converged fits agree far within the margin.
  attr(result, "warnings") <- attr(ours, "warnings")
  attr(result, "warnings.ok") <-
    attr(ours, "warnings") >= sum(i_difference > kHalfHundredth + kConvergedAgreement) &&
    attr(ours, "warnings") <= sum(i_difference > kSaidToDiffer) &&
    all(i_difference[ours$named] > kSaidToDiffer)
  result
}

PrintMarkdownTable <- function(result) {
  cat("| Counts 000 to 111 | T | T, loglin | I | I, loglin | G2 | G2, loglin |\n")
  cat("|---|--:|--:|--:|--:|--:|--:|\n")
  with(result, cat(sprintf("| %s | %s | %.4f | %s | %.4f | %s | %s |\n", counts, T, T.R, I, I.R,
                           G2, formatC(G2.R, digits = 7, format = "fg")),
                   sep = ""))
}

PrintCheck <- function(result, description) {
  failed <- result[!(result$T.ok & result$I.ok & result$G2.ok), ]
  for (k in seq_len(nrow(failed))) {
    with(failed[k, ], cat(sprintf("disagrees: %s: T %s vs %.6f, I %s vs %.6f, G2 %s vs %.9g\n",
                                  counts, T, T.R, I, I.R, G2, G2.R)))
  }
  cat(sprintf("%d %s against R's loglin:\n", nrow(result), description))
  for (measure in c("T", "I")) {
    difference <- result[[paste0(measure, ".difference")]]
    cat(sprintf("  %s: %d within %g millibits, %d within %g (largest difference %.5f)\n",
                measure, sum(difference <= kHalfHundredth), kHalfHundredth,
                sum(difference <= kMillibitsTolerance), kMillibitsTolerance, max(difference)))
  }
  cat(sprintf("  the command said of %d tables that the window's I differs from the converged\n",
              attr(result, "warnings")))
  cat(sprintf("  G2: %d within %g, relative or absolute (largest difference %.2g)\n",
              sum(result$G2.ok), kG2Tolerance, max(result$G2.relative)))
  if (!attr(result, "warnings.ok")) cat("  disagrees: the tables said to differ in I\n")
  passed <- nrow(result) - nrow(failed)
  list(passed = passed, failed = nrow(result) - passed + !attr(result, "warnings.ok"))
}

if (markdown_table) {
  # The worked example of the method page, then the first of the drawn tables.
  result <- Compare(c(list(c(10, 20, 30, 40, 50, 60, 70, 80)), DrawTables(4)))
  PrintMarkdownTable(result)
  quit(status = if (all(result$T.ok & result$I.ok & result$G2.ok)) 0 else 1)
}
uniform <- PrintCheck(Compare(DrawTables(kTables)),
                      sprintf("random tables of positive counts (seed %d)", kSeed))
dominant <- PrintCheck(Compare(DrawDominantTables(kTables)),
                       sprintf("random tables with one dominant cell (seed %d)", kDominantSeed))
cat(sprintf("cross-check: %d passed, %d failed\n", uniform$passed + dominant$passed,
            uniform$failed + dominant$failed))
quit(status = if (uniform$failed + dominant$failed == 0) 0 else 1)
