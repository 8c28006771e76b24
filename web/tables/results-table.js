// The output's first rows as an HTML table, the chart's text alternative: its texts as they
// are in the download, a failed row marked and its error in the last column.
export function showTable(table, columns, rows, totalRows) {
  const caption = document.createElement("caption");
  caption.textContent =
    rows.length < totalRows
      ? `The first ${rows.length.toLocaleString()} of ${totalRows.toLocaleString()} rows; ` +
        "Download CSV gives them all."
      : `${totalRows.toLocaleString()} ${totalRows === 1 ? "row" : "rows"}`;
  const headRow = document.createElement("tr");
  for (const name of columns) {
    const cell = document.createElement("th");
    cell.scope = "col";
    cell.textContent = name;
    headRow.append(cell);
  }
  const head = document.createElement("thead");
  head.append(headRow);
  const body = document.createElement("tbody");
  for (const fields of rows) {
    const row = document.createElement("tr");
    fields.forEach((field, column) => {
      const cell = document.createElement(column === 0 ? "th" : "td");
      if (column === 0) cell.scope = "row";
      cell.textContent = field;
      row.append(cell);
    });
    if (fields.at(-1) !== "") row.className = "failed";
    body.append(row);
  }
  table.replaceChildren(caption, head, body);
}
