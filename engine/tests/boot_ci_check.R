# Holds our percentile and BCa intervals against R's boot.ci on the numbers that boot_ci_cases
# writes: the resampled values, the table's own value, and the jackknife over a table of counts.
# Called with the path of boot_ci_cases; exits non-zero when any case disagrees.
suppressPackageStartupMessages(library(boot))

kTolerance <- 1e-9  # relative to the largest resampled magnitude

args <- commandArgs(trailingOnly = TRUE)
output <- system2(args[1], stdout = TRUE)
if (!is.null(attr(output, "status"))) stop(args[1], " failed")

# One case per "case" line; each later line is a key and its numbers.
ReadCases <- function(lines) {
  starts <- grep("^case ", lines)
  lapply(seq_along(starts), function(k) {
    last <- if (k < length(starts)) starts[k + 1] - 1 else length(lines)
    fields <- strsplit(lines[(starts[k] + 1):last], " ", fixed = TRUE)
    values <- lapply(fields, function(f) f[-1])
    names(values) <- vapply(fields, `[`, "", 1)
    list(name = sub("^case ", "", lines[starts[k]]), fields = values)
  })
}

# boot() with a statistic that gives the table's own value first, then the resampled values in
# order; the data stand for the counts, one observation each.
BootObject <- function(observed, resamples, observations) {
  values <- c(observed, resamples)
  call <- 0
  statistic <- function(data, indices) {
    call <<- call + 1
    values[call]
  }
  boot(seq_len(observations), statistic, R = length(resamples))
}

Agrees <- function(ours, theirs, scale) {
  all(abs(ours - theirs) <= kTolerance * scale)
}

failures <- 0
for (case in ReadCases(output)) {
  f <- case$fields
  confidence <- as.numeric(f$confidence)
  observed <- as.numeric(f$observed)
  resamples <- as.numeric(f$resamples)
  counts <- as.numeric(f$counts)
  leave_one_out <- as.numeric(f$leave_one_out)
  # The jackknife's influence values of boot's empinf(type = "jack"), one per observation.
  influence <- rep((sum(counts) - 1) * (observed - leave_one_out), counts)
  b <- BootObject(observed, resamples, length(influence))
  scale <- max(abs(resamples))

  percentile <- suppressWarnings(boot.ci(b, conf = confidence, type = "perc"))$percent[4:5]
  ours_percentile <- as.numeric(f$percentile)
  bca <- tryCatch(suppressWarnings(boot.ci(b, conf = confidence, type = "bca", L = influence))$bca[4:5],
                  error = function(e) NULL)
  ours_bca <- if (identical(f$bca, "none")) NULL else as.numeric(f$bca)

  ok_percentile <- Agrees(ours_percentile, percentile, scale)
  ok_bca <- if (is.null(bca) || is.null(ours_bca)) is.null(bca) && is.null(ours_bca) else
    Agrees(ours_bca, bca, scale)
  cat(sprintf("%-24s percentile %s  bca %s\n", case$name,
              if (ok_percentile) "agrees" else "DIFFERS", if (ok_bca) "agrees" else "DIFFERS"))
  if (!ok_percentile || !ok_bca) {
    failures <- failures + 1
    print(list(ours_percentile = ours_percentile, r_percentile = percentile,
               ours_bca = ours_bca, r_bca = bca), digits = 17)
  }
}
if (failures > 0) quit(status = 1)
