# Holds the tables of any shape that threeway-measures computes by its engine against R's
# loglin: random tables of counts of 2 to 5 dimensions, some cells empty, written as long input
# (one row per cell, empty ones too, one group per table) and run through
# threeway-measures --dims ... --count n --by table --test. Called by scripts/cross-check with
# the command's path, and --table for the method page's Markdown table instead of the check.

args <- commandArgs(trailingOnly = TRUE)
measures <- args[1]
markdown_table <- "--table" %in% args

kTablesPerShape <- 12
kSeed <- 20261214
kShapes <- list(c(2, 2), c(2, 5), c(6, 4), c(2, 2, 2), c(2, 3, 4), c(3, 3, 3), c(4, 4, 2),
                c(5, 2, 3), c(2, 2, 2, 2), c(3, 2, 2, 3), c(2, 3, 2, 4), c(2, 2, 2, 2, 2),
                c(3, 2, 2, 2, 3))
kHalfHundredth <- 0.005     # millibits: the rounding of the shown T and I
kRoundingAllowance <- 1e-6  # millibits: the engine's double precision against R's
kG2Tolerance <- 1e-6        # relative, or absolute below 1
kPTolerance <- 1e-5         # relative

EntropyBits <- function(p) {
  p <- p[p > 0]
  -sum(p * log2(p))
}

# T, I in millibits, G2, df and p by R's own means: T from the entropies of every margin with
# alternating signs, I and G2 from loglin's fit of the model that keeps every margin of n - 1
# dimensions, run far past the convergence the engine needs. NULL when loglin does not
# converge on the table.
Reference <- function(counts) {
  n <- length(dim(counts))
  total <- sum(counts)
  p <- counts / total
  t <- 0
  for (size in seq_len(n)) {
    for (subset in combn(n, size, simplify = FALSE)) {
      t <- t + (-1)^(size + 1) * EntropyBits(apply(p, subset, sum))
    }
  }
  fit <- tryCatch(
    loglin(counts, combn(n, n - 1, simplify = FALSE), eps = 1e-12 * total, iter = 100000,
           fit = TRUE, print = FALSE),
    warning = function(w) NULL)
  if (is.null(fit)) return(NULL)
  q <- fit$fit / total
  i <- sum(p[p > 0] * log2(p[p > 0] / q[p > 0]))
  c(T = 1000 * t, I = 1000 * i, G2 = fit$lrt, df = fit$df,
    p = pchisq(fit$lrt, fit$df, lower.tail = FALSE))
}

# Counts up to 10 to 10^5 in each table, some cells empty; a table on which loglin does not
# converge is drawn again. Empty cells put the fit of larger tables on the boundary more often,
# where loglin runs its 100,000 iterations in vain: those tables have fewer of them.
DrawTables <- function(shape, count) {
  tables <- list()
  references <- list()
  empty <- if (length(shape) <= 3) 0.2 else 0.07
  while (length(tables) < count) {
    cells <- prod(shape)
    counts <- array(sample.int(10^sample(1:5, 1), cells, replace = TRUE), shape)
    counts[runif(cells) < empty] <- 0
    reference <- Reference(counts)
    if (!is.null(reference)) {
      tables[[length(tables) + 1]] <- counts
      references[[length(references) + 1]] <- reference
    }
  }
  list(tables = tables, references = do.call(rbind, references))
}

# Our columns for each table of one shape, from one run over a file of all of them, one group
# each: its categories are letters and a number (a1, a2, ...), so that the engine computes even
# a 2x2x2 table.
Ours <- function(tables, shape) {
  dims <- paste0("d", seq_along(shape))
  rows <- lapply(seq_along(tables), function(k) {
    grid <- expand.grid(lapply(seq_along(shape), function(d) paste0(letters[d], seq_len(shape[d]))),
                        stringsAsFactors = FALSE)
    names(grid) <- dims
    cbind(table = paste0("t", k), grid, n = as.vector(tables[[k]]))
  })
  input <- tempfile(fileext = ".csv")
  on.exit(unlink(input))
  write.csv(do.call(rbind, rows), input, row.names = FALSE, quote = FALSE)
  output <- system2(measures, c("--dims", paste(dims, collapse = ","), "--count", "n", "--by",
                                "table", "--test", input), stdout = TRUE)
  if (!is.null(attr(output, "status"))) {
    stop(measures, " exited with status ", attr(output, "status"), " on ",
         paste(shape, collapse = "x"))
  }
  ours <- read.csv(text = output, colClasses = "character")
  ours <- ours[ours$table != "(all)", ]
  if (nrow(ours) != length(tables) || any(ours$table != paste0("t", seq_along(tables))) ||
      any(ours$shape != paste(shape, collapse = "x")) || any(ours$error != "")) {
    stop(measures, " did not give one good row per table of ", paste(shape, collapse = "x"))
  }
  ours
}

Compare <- function(shape, count) {
  drawn <- DrawTables(shape, count)
  ours <- Ours(drawn$tables, shape)
  reference <- drawn$references
  g2 <- as.numeric(ours$G2)
  p <- as.numeric(ours$p)
  data.frame(
    shape = paste(shape, collapse = "x"),
    T = ours$T, I = ours$I, G2 = ours$G2, df = ours$df, p = ours$p,
    T.R = reference[, "T"], I.R = reference[, "I"], G2.R = reference[, "G2"],
    df.R = reference[, "df"], p.R = reference[, "p"],
    T.difference = abs(as.numeric(ours$T) - reference[, "T"]),
    I.difference = abs(as.numeric(ours$I) - reference[, "I"]),
    G2.relative = abs(g2 - reference[, "G2"]) / pmax(1, abs(reference[, "G2"])),
    p.relative = ifelse(p == reference[, "p"], 0, abs(p - reference[, "p"]) / reference[, "p"]),
    stringsAsFactors = FALSE
  )
}

Agrees <- function(result) {
  with(result, T.difference <= kHalfHundredth + kRoundingAllowance &
         I.difference <= kHalfHundredth + kRoundingAllowance & G2.relative <= kG2Tolerance &
         as.numeric(df) == df.R & p.relative <= kPTolerance)
}

set.seed(kSeed)
if (markdown_table) {
  # The first table of each shape.
  result <- do.call(rbind, lapply(kShapes, Compare, count = 1))
  cat("| Shape | T | T, loglin | I | I, loglin | G2 | G2, loglin | df | p | p, R |\n")
  cat("|---|--:|--:|--:|--:|--:|--:|--:|--:|--:|\n")
  with(result, cat(sprintf("| %s | %s | %.4f | %s | %.4f | %s | %s | %s | %s | %s |\n", shape, T,
                           T.R, I, I.R, G2, formatC(G2.R, digits = 7, format = "fg"), df, p,
                           trimws(formatC(p.R, digits = 7, format = "g"))),
                   sep = ""))
  quit(status = if (all(Agrees(result))) 0 else 1)
}
result <- do.call(rbind, lapply(kShapes, Compare, count = kTablesPerShape))
agrees <- Agrees(result)
for (k in which(!agrees)) {
  with(result[k, ], cat(sprintf(
    "disagrees: %s: T %s vs %.6f, I %s vs %.6f, G2 %s vs %.9g, df %s vs %d, p %s vs %.9g\n",
    shape, T, T.R, I, I.R, G2, G2.R, df, df.R, p, p.R)))
}
cat(sprintf("%d random tables of %d shapes (2 to 5 dimensions, seed %d) against R's loglin:\n",
            nrow(result), length(kShapes), kSeed))
for (measure in c("T", "I")) {
  difference <- result[[paste0(measure, ".difference")]]
  cat(sprintf("  %s: %d within %g millibits (largest difference %.6f)\n", measure,
              sum(difference <= kHalfHundredth + kRoundingAllowance), kHalfHundredth,
              max(difference)))
}
cat(sprintf("  G2: %d within %g, relative or absolute (largest difference %.2g)\n",
            sum(result$G2.relative <= kG2Tolerance), kG2Tolerance, max(result$G2.relative)))
cat(sprintf("  df: %d equal\n", sum(as.numeric(result$df) == result$df.R)))
cat(sprintf("  p: %d within %g relative (largest difference %.2g)\n",
            sum(result$p.relative <= kPTolerance), kPTolerance, max(result$p.relative)))
cat(sprintf("cross-check of shapes: %d passed, %d failed\n", sum(agrees), sum(!agrees)))
quit(status = if (all(agrees)) 0 else 1)
